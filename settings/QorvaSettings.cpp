/*
 * Holds two static flags and pushes them to the prefs store, the audio output and the haptics
 * library. Loading reads then applies; each switch flips its flag, saves and applies it.
 */
#include "settings/QorvaSettings.h"

#include "core/Extension_Prefs.h"
#include "platform/audio/AudioOutput.h"
#include "platform/haptics/Haptics.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/Statics.h"

namespace qv {

bool QorvaSettings::_soundEnabled = true;
bool QorvaSettings::_vibrationEnabled = true;

void QorvaSettings::registerReset() {
  static const bool registered = [] {
    Statics::onReset("QorvaSettings", [] {
      _soundEnabled = true;
      _vibrationEnabled = true;
    });
    return true;
  }();
  (void)registered;
}

void QorvaSettings::LoadPrefs() {
  registerReset();
  // A missing key keeps the flag's present value, which is on at start and after a reset.
  if (Prefs::store().hasKey(SOUND_KEY)) _soundEnabled = Extension_Prefs::GetBool(SOUND_KEY);
  if (Prefs::store().hasKey(VIBRATION_KEY)) _vibrationEnabled = Extension_Prefs::GetBool(VIBRATION_KEY);
  SetAudioListenerStatus();
  SetVibrationStatus();
}

// Both flags are written whichever one changed, so after the first switch both keys are in the
// store.
void QorvaSettings::SavePrefs() {
  Extension_Prefs::SetBool(SOUND_KEY, _soundEnabled);
  Extension_Prefs::SetBool(VIBRATION_KEY, _vibrationEnabled);
}

void QorvaSettings::SwitchSound() {
  registerReset();
  _soundEnabled = !_soundEnabled;
  SavePrefs();
  SetAudioListenerStatus();
}

void QorvaSettings::SwitchVibration() {
  registerReset();
  _vibrationEnabled = !_vibrationEnabled;
  // Applied before the confirming vibration below, which would otherwise be requested while the
  // library is still switched off.
  SetVibrationStatus();
  SavePrefs();
  // Felt at once, so the player knows the switch took.
  if (_vibrationEnabled) Haptics::vibrate();
}

void QorvaSettings::SetAudioListenerStatus() { AudioOutput::setMasterVolume(_soundEnabled ? 1.0f : 0.0f); }

void QorvaSettings::SetVibrationStatus() { Haptics::setEnabled(_vibrationEnabled); }

}  // namespace qv
