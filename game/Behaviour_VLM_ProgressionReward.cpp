#include "game/Behaviour_VLM_ProgressionReward.h"

#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/schema/Schema.h"
#include "progression/Behaviour_Progression.h"
#include "progression/Manager_Progression.h"

namespace qv {

void Behaviour_VLM_ProgressionReward::describe(Schema<Behaviour_VLM_ProgressionReward>& s) {
  using T = Behaviour_VLM_ProgressionReward;
  s.field("_progressionId", &T::_progressionId)
      .field("_saveKey", &T::_saveKey)
      .field("_coinsPerLevel", &T::_coinsPerLevel);
  s.hook("OnReward", &T::OnReward);
}

void Behaviour_VLM_ProgressionReward::onEnable() {
  Manager_Progression::AddActionOnProgressLevelUp({this, &Behaviour_VLM_ProgressionReward::OnLevelUp}, 0);
}

void Behaviour_VLM_ProgressionReward::onDisable() {
  Manager_Progression::RemoveActionOnProgressLevelUp({this, &Behaviour_VLM_ProgressionReward::OnLevelUp});
}

void Behaviour_VLM_ProgressionReward::OnLevelUp(Behaviour_Progression* progression) {
  if (!progression || progression->id() != _progressionId) return;
  GameManager* gm = GameManager::instance.get();
  if (!gm) return;
  PrefsStore& store = Prefs::store();
  // Nothing paid yet means the start level, which is no reward.
  const int32_t paid = store.getInt(_saveKey, 1);
  const int32_t level = progression->progressLevel();
  if (level <= paid) return;
  store.setInt(_saveKey, level);
  gm->AddCoins(_coinsPerLevel * float(level - paid));
  gm->SaveCoins();
  Log::info("Progression " + _progressionId + " reached level " + std::to_string(level) + ": +" +
            std::to_string(int(_coinsPerLevel * float(level - paid))) + " coins");
  OnReward.raise();
}

}  // namespace qv
