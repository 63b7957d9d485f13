#pragma once
// Reacts when a progression reaches a level: raises hooks, can switch the
// object with a given id on or off, and can remember (in the prefs store,
// under "EV_<object name>_<sibling index>") that it has happened.
#include <cstdint>
#include <string>

#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class Behaviour_Progression;

enum class CustomActionType : int32_t { NONE = 0, ENA = 1, DIS = 2 };

class Behaviour_OnProgressionLevel : public Component {
 private:
  int32_t _requiredProgressionLevel = 1;
  std::string _requiredProgressionID;
  Ref<Behaviour_Progression> _requiredProgression;
  bool _oneTimeEvent = false;
  bool _remain = false;
  bool _happened = false;
  CustomActionType _customAction = CustomActionType::NONE;
  std::string _customActionTargetID;

 public:
  EventHook<> OnReachLevel;
  EventHook<> OnNotInLevel;
  EventHook<> OnLevelChange;

  static void describe(Schema<Behaviour_OnProgressionLevel>& s);

  void onEnable() override;
  void onDisable() override;

  void TryInvokeEvent(Behaviour_Progression* progression);
  void InvokeCustomAction();
  void SetCustomAction(const std::string& requiredId, int32_t level, const std::string& action,
                       const std::string& targetID);
  void SetOneTime(bool state) { _oneTimeEvent = state; }
  void SetRemain(bool state) { _remain = state; }
  void Save();
  void Load();
  void ResetSave();

  std::string SAVE_KEY() const;
  bool happened() const { return _happened; }
  CustomActionType customAction() const { return _customAction; }
  int32_t requiredProgressionLevel() const { return _requiredProgressionLevel; }
  const std::string& requiredProgressionID() const { return _requiredProgressionID; }
  void configure(std::string requiredId, int32_t level, bool oneTime, bool remain) {
    _requiredProgressionID = std::move(requiredId);
    _requiredProgressionLevel = level;
    _oneTimeEvent = oneTime;
    _remain = remain;
  }
};

}  // namespace qv
