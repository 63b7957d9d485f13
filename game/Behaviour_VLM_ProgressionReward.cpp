/*
 * Turns progression levels into coins in two steps that share the paid level in the prefs store.
 * OnUpdate notices a level above the paid one and only registers it as a level-up; OnLevelUp,
 * called when a level-up is delivered, does the paying. Both ask unpaid() first, so other
 * progressions, null and levels already paid are dropped. The listeners live from onEnable to
 * onDisable.
 */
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

namespace {
using UpdateListener = Delegate<void(Behaviour_Progression*)>;
}

void Behaviour_VLM_ProgressionReward::onEnable() {
  Manager_Progression::AddActionOnProgressLevelUp({this, &Behaviour_VLM_ProgressionReward::OnLevelUp}, 0);
  Manager_Progression::OnProgressUpdate += UpdateListener(this, &Behaviour_VLM_ProgressionReward::OnUpdate);
}

void Behaviour_VLM_ProgressionReward::onDisable() {
  Manager_Progression::RemoveActionOnProgressLevelUp({this, &Behaviour_VLM_ProgressionReward::OnLevelUp});
  Manager_Progression::OnProgressUpdate -= UpdateListener(this, &Behaviour_VLM_ProgressionReward::OnUpdate);
}

// Nothing paid yet means the start level, which is no reward.
bool Behaviour_VLM_ProgressionReward::unpaid(Behaviour_Progression* progression) const {
  return progression && progression->id() == _progressionId &&
         progression->progressLevel() > Prefs::store().getInt(_saveKey, 1);
}

// Paying here, in the middle of a load or of points being added, would let the coins be taken
// for points brought back; the delivered level-up comes once the frame's updates are over.
void Behaviour_VLM_ProgressionReward::OnUpdate(Behaviour_Progression* progression) {
  if (!unpaid(progression) || progression->progressLevel() == announced_) return;
  // Set before registering, so that an update raised during that call would find this level
  // already announced.
  announced_ = progression->progressLevel();
  Manager_Progression::RegisterProgressionLevelUp(*progression);
}

void Behaviour_VLM_ProgressionReward::OnLevelUp(Behaviour_Progression* progression) {
  if (!unpaid(progression)) return;
  GameManager* gm = GameManager::instance.get();
  // Without a game manager nothing is stored, so the level stays unpaid and can still be paid by a
  // later level-up.
  if (!gm) return;
  PrefsStore& store = Prefs::store();
  // Read before setInt overwrites it, as the payment is the difference: with 2 paid and level 5
  // reached, 25 a level gives 75 coins.
  const int32_t paid = store.getInt(_saveKey, 1);
  const int32_t level = progression->progressLevel();
  store.setInt(_saveKey, level);
  gm->AddCoins(_coinsPerLevel * float(level - paid));
  gm->SaveCoins();
  Log::info("Progression " + _progressionId + " reached level " + std::to_string(level) + ": +" +
            std::to_string(int(_coinsPerLevel * float(level - paid))) + " coins");
  OnReward.raise();
}

}  // namespace qv
