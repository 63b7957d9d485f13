#pragma once
// Connects editor hooks to the ads facade: each operation sets the placement
// and invokes the matching show slot. Without an installed adapter an
// interstitial does nothing and a rewarded show fails (services/RewardedShow.h).
#include <string>

#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_AdCalls : public Component {
 public:
  static void describe(Schema<Behaviour_AdCalls>& s);
  void ShowInterstitial(const std::string& placement);
  void ShowRewarded(const std::string& placement);
};

}  // namespace qv
