#pragma once
// Pays `_coinsPerLevel` coins for every level the progression `_progressionId` reaches, once per
// level: the highest level paid is kept under `_saveKey`, so a level-up reported again on the next
// load (the progression saves its points before it levels up) pays nothing more, and levels
// skipped in one go are each paid. The coins are saved at once. `OnReward` follows each payment.
// Levels reached where no reward listens (points added in a level, the new level stored by a
// later win) are only seen here as a progression at a level above the one paid: such a level is
// announced as a level-up again, so that it is paid, and greeted by the level reactions, through
// the same delivery as one reached here.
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
  void OnUpdate(Behaviour_Progression* progression);
  bool unpaid(Behaviour_Progression* progression) const;

  std::string _progressionId = "player_xp";
  std::string _saveKey = "player_xp_REWARDED_LEVEL";
  float _coinsPerLevel = 25;
  int32_t announced_ = 0;  // the last level announced again, so each is announced once
};

}  // namespace qv
