#pragma once
// The two ad buttons. On its first frame a button sets the facade's placement
// to its own, then makes its button's clicks invoke the show slot; a click
// does not set the placement again, so whoever set it last decides.
#include <string>

#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_InterstitialButton : public Component {
 public:
  static void describe(Schema<Behaviour_InterstitialButton>& s);
  void onFirstFrame() override;
  std::string _placement;

 private:
  void Click();
};

class Behaviour_RewardedButton : public Component {
 public:
  static void describe(Schema<Behaviour_RewardedButton>& s);
  void onFirstFrame() override;
  std::string _placement;

 private:
  void Click();
};

}  // namespace qv
