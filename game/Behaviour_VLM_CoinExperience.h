#pragma once
// Experience from coins: the coins gathered since the menu last saw the balance (in the levels)
// are added as points to `_progression`. The balance is kept under `_saveKey` every frame it
// changes, so what the menu itself spends or hands out (the store, rewards) is no experience.
// A first launch only notes the balance. Points are added once the progression has loaded.
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class Behaviour_Progression;

class Behaviour_VLM_CoinExperience : public Component {
 public:
  static void describe(Schema<Behaviour_VLM_CoinExperience>& s);
  void onFrame() override;

 private:
  Ref<Behaviour_Progression> _progression;
  std::string _saveKey = "player_xp_COINS_SEEN";
  bool granted_ = false;
  float seen_ = 0;  // the balance last kept
};

}  // namespace qv
