#pragma once
// Turns coins into progression points: every rise of the game manager's coin
// balance (a coin picked up, a bonus paid) adds `_pointsPerCoin` per coin to
// `_progression`. Falls of the balance (a purchase) add nothing.
#include <cstdint>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class Behaviour_Progression;
class GameManager;

class Behaviour_VLM_CoinProgress : public Component {
 public:
  static void describe(Schema<Behaviour_VLM_CoinProgress>& s);

  void onFirstFrame() override;
  void onDestroy() override;

 private:
  void coinsChanged();

  Ref<Behaviour_Progression> _progression;
  int32_t _pointsPerCoin = 10;
  Ref<GameManager> subscribedTo_;
  float lastCoins_ = 0;
};

}  // namespace qv
