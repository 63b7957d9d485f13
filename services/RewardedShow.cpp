/*
 * Takes exactly one of two paths: the ShowRewarded slot is raised at once, or OnFailRewarded is
 * raised later from a posted callback.
 */
#include "services/RewardedShow.h"

#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "services/QorvaAds.h"

namespace qv {

void showRewardedOrFail(Runtime& runtime) {
  QorvaAds::registerReset();
  if (!QorvaAds::ShowRewarded.empty()) {
    QorvaAds::ShowRewarded.raise();
    return;
  }
  Log::warning("Ads: no ad service; the rewarded ad for placement \"" + QorvaAds::_placementRewarded + "\" fails");
  runtime.post([] { QorvaAds::OnFailRewarded.raise(); });
}

}  // namespace qv
