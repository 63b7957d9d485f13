/*
 * Answers the level-ups of one progression with hooks and an optional switch of a scene object.
 * onEnable restores the remembered state before it subscribes, so _happened is in place for the
 * first callback; TryInvokeEvent then filters by progression and compares levels, and onDisable
 * unsubscribes.
 */
#include "progression/Behaviour_OnProgressionLevel.h"

#include "core/Extension_Prefs.h"
#include "core/GameManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "platform/schema/Schema.h"
#include "progression/Behaviour_Progression.h"
#include "progression/Manager_Progression.h"

namespace qv {

void Behaviour_OnProgressionLevel::describe(Schema<Behaviour_OnProgressionLevel>& s) {
  using Self = Behaviour_OnProgressionLevel;
  s.field("_requiredProgressionLevel", &Self::_requiredProgressionLevel)
      .field("_requiredProgressionID", &Self::_requiredProgressionID)
      .field("_requiredProgression", &Self::_requiredProgression)
      .field("_oneTimeEvent", &Self::_oneTimeEvent)
      .field("_remain", &Self::_remain)
      .field("_happened", &Self::_happened)
      .field("_customAction", &Self::_customAction)
      .field("_customActionTargetID", &Self::_customActionTargetID);
  s.hook("OnReachLevel", &Self::OnReachLevel)
      .hook("OnNotInLevel", &Self::OnNotInLevel)
      .hook("OnLevelChange", &Self::OnLevelChange);
  s.op("InvokeCustomAction", &Self::InvokeCustomAction)
      .op("SetOneTime", &Self::SetOneTime)
      .op("SetRemain", &Self::SetRemain)
      .op("Save", &Self::Save)
      .op("Load", &Self::Load)
      .op("ResetSave", &Self::ResetSave);
}

// An object named Gate at sibling index 2 uses "EV_Gate_2". Renaming or reordering it changes the
// key, and the state stored under the old one is no longer found.
std::string Behaviour_OnProgressionLevel::SAVE_KEY() const {
  return "EV_" + object().name() + "_" + std::to_string(transform().siblingIndex());
}

void Behaviour_OnProgressionLevel::onEnable() {
  Load();
  Manager_Progression::AddActionOnProgressLevelUp({this, &Behaviour_OnProgressionLevel::TryInvokeEvent},
                                                  transform().siblingIndex());
}

void Behaviour_OnProgressionLevel::onDisable() {
  Manager_Progression::RemoveActionOnProgressLevelUp({this, &Behaviour_OnProgressionLevel::TryInvokeEvent});
}

void Behaviour_OnProgressionLevel::TryInvokeEvent(Behaviour_Progression* progression) {
  // A one-time event that has happened ends here, so OnNotInLevel and OnLevelChange stay silent
  // too.
  if (!progression || (_happened && _oneTimeEvent)) return;
  // One match is enough, even if the reference and the id name different progressions.
  const bool matches = (_requiredProgression && _requiredProgression.get() == progression) ||
                       progression->id() == _requiredProgressionID;
  if (!matches) return;
  const int32_t level = progression->progressLevel();
  // With a required level of 3, level 3 qualifies, but level 5 does so only with _remain;
  // otherwise it raises OnNotInLevel.
  if (level == _requiredProgressionLevel || (level > _requiredProgressionLevel && _remain)) {
    OnReachLevel.raise();
    InvokeCustomAction();
    // Set after the hooks, so a listener of OnReachLevel can still read the earlier value from
    // happened().
    _happened = true;
    Save();
  } else {
    OnNotInLevel.raise();
  }
  // Level-ups found while a scene starts (a progression loading) are no change the player saw.
  if (time().sinceSceneLoad > 3.0) OnLevelChange.raise();
}

void Behaviour_OnProgressionLevel::InvokeCustomAction() {
  if (_customAction == CustomActionType::NONE || _customActionTargetID.empty()) return;
  GameManager* gm = GameManager::instance.get();
  SceneObject* target = gm ? gm->GetObjectOfId(_customActionTargetID) : nullptr;
  // NONE has already returned, so whatever is not ENA here switches the target off.
  if (target) target->setActive(_customAction == CustomActionType::ENA);
}

void Behaviour_OnProgressionLevel::SetCustomAction(const std::string& requiredId, int32_t level,
                                                   const std::string& action, const std::string& targetID) {
  // Checked before any write, so an unknown action leaves the settings untouched. A progression
  // set by reference is not cleared below and goes on matching.
  if (action != "ENA" && action != "DIS") return;
  _customAction = action == "ENA" ? CustomActionType::ENA : CustomActionType::DIS;
  _requiredProgressionID = requiredId;
  _customActionTargetID = targetID;
  _requiredProgressionLevel = level;
}

void Behaviour_OnProgressionLevel::Save() {
  // Repeating events store nothing.
  if (_oneTimeEvent) Extension_Prefs::SetBool(SAVE_KEY(), _happened);
}

void Behaviour_OnProgressionLevel::Load() {
  const std::string key = SAVE_KEY();
  // Without a stored entry the current value stays, which may have come from the described field.
  if (Prefs::store().hasKey(key)) _happened = Extension_Prefs::GetBool(key);
}

void Behaviour_OnProgressionLevel::ResetSave() {
  _happened = false;
  Prefs::store().deleteKey(SAVE_KEY());
}

}  // namespace qv
