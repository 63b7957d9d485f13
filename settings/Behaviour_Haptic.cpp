/*
 * Three triggers meet here: being enabled, the op without an argument and the op with a name. The
 * first two follow the authored settings, while a given name goes straight to the manager.
 */
#include "settings/Behaviour_Haptic.h"

#include "platform/haptics/Haptics.h"
#include "platform/schema/Schema.h"
#include "settings/Manager_Haptic.h"

namespace qv {

void Behaviour_Haptic::describe(Schema<Behaviour_Haptic>& s) {
  s.field("_playOnEnable", &Behaviour_Haptic::_playOnEnable)
      .field("_haptic", &Behaviour_Haptic::_haptic)
      .field("_useHapticManager", &Behaviour_Haptic::_useHapticManager)
      .field("_hapticType", &Behaviour_Haptic::_hapticType)
      .field("_defaultToRegular", &Behaviour_Haptic::_defaultToRegular);
  // Both forms: without an argument the authored settings, with a name that vibration of the manager.
  s.op("PlayHaptic", static_cast<void (Behaviour_Haptic::*)()>(&Behaviour_Haptic::PlayHaptic))
      .op("PlayHaptic", static_cast<void (Behaviour_Haptic::*)(const std::string&)>(&Behaviour_Haptic::PlayHaptic));
}

void Behaviour_Haptic::onEnable() {
  if (_playOnEnable) PlayHaptic();
}

void Behaviour_Haptic::PlayHaptic() {
  if (!_useHapticManager) {
    Haptics::play(_hapticType, _defaultToRegular, false, -1);
    return;
  }
  PlayHaptic(_haptic);
}

// Ignores _useHapticManager, which only steers the form without an argument. The manager is looked
// up on each call, so one that appears later is used from then on.
void Behaviour_Haptic::PlayHaptic(const std::string& haptic) {
  if (Manager_Haptic* manager = Manager_Haptic::instance.get()) manager->PlayVibration(haptic);
}

}  // namespace qv
