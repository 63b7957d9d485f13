#pragma once
// Pays `_coinsPerLevel` coins for every level the progression `_progressionId` reaches, once per
// level: the highest level paid is kept under `_saveKey`, so a level-up reported again on the next
// load (the progression saves its points before it levels up) pays nothing more, and levels
// skipped in one go are each paid. The coins are saved at once. `OnReward` follows each payment.
#include <cstdint>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/events/EventHook.h"

namespace qv {

template <class T>
class Schema;
class Behaviour_Progression;

class Behaviour_VLM_ProgressionReward : public Component {
 public:
  EventHook<> OnReward;

  static void describe(Schema<Behaviour_VLM_ProgressionReward>& s);
  void onEnable() override;
  void onDisable() override;

 private:
  void OnLevelUp(Behaviour_Progression* progression);

  std::string _progressionId = "player_xp";
  std::string _saveKey = "player_xp_REWARDED_LEVEL";
  float _coinsPerLevel = 25;
};

}  // namespace qv
