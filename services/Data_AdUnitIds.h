#pragma once
// The ad unit identifiers, for an ad adapter that needs them; the framework
// itself never reads them.
#include <string>

namespace qv {

template <class T>
class Schema;

struct Data_AdUnitIds {
  static void describe(Schema<Data_AdUnitIds>& s);
  std::string androidBannerId, androidInterstitialId, androidRewardedId;
  std::string iosBannerId, iosInterstitialId, iosRewardedId;
};

}  // namespace qv
