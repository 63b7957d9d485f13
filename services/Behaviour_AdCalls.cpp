/*
 * Offers two operations that show an ad for the placement passed in.
 */
#include "services/Behaviour_AdCalls.h"

#include "platform/schema/Schema.h"
#include "services/QorvaAds.h"
#include "services/RewardedShow.h"

namespace qv {

void Behaviour_AdCalls::describe(Schema<Behaviour_AdCalls>& s) {
  s.op("ShowInterstitial", &Behaviour_AdCalls::ShowInterstitial).op("ShowRewarded", &Behaviour_AdCalls::ShowRewarded);
}

void Behaviour_AdCalls::ShowInterstitial(const std::string& placement) {
  // The show slot takes no argument, so the placement has to be set before it is raised.
  QorvaAds::SetInterstitialPlacement(placement);
  QorvaAds::ShowInterstitial.raise();
}

void Behaviour_AdCalls::ShowRewarded(const std::string& placement) {
  QorvaAds::SetRewardedPlacement(placement);
  showRewardedOrFail(runtime());
}

}  // namespace qv
