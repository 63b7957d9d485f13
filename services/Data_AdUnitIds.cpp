/*
 * Maps the six ad unit identifiers, banner, interstitial and rewarded for Android and iOS, to
 * schema fields named exactly like the members, with no check on their content.
 */
#include "services/Data_AdUnitIds.h"

#include "platform/schema/Schema.h"

namespace qv {

void Data_AdUnitIds::describe(Schema<Data_AdUnitIds>& s) {
  s.field("androidBannerId", &Data_AdUnitIds::androidBannerId)
      .field("androidInterstitialId", &Data_AdUnitIds::androidInterstitialId)
      .field("androidRewardedId", &Data_AdUnitIds::androidRewardedId)
      .field("iosBannerId", &Data_AdUnitIds::iosBannerId)
      .field("iosInterstitialId", &Data_AdUnitIds::iosInterstitialId)
      .field("iosRewardedId", &Data_AdUnitIds::iosRewardedId);
}

}  // namespace qv
