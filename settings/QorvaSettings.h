#pragma once
// The player's sound and vibration switches: kept in the prefs store and applied to the whole
// game (the master volume, the haptics library's global switch). Process-wide; back to both on
// with the runtime's statics.
#include <string_view>

namespace qv {

class QorvaSettings {
 public:
  static constexpr std::string_view SOUND_KEY = "SOUND_ENABLED";
  static constexpr std::string_view VIBRATION_KEY = "VIBRATION_ENABLED";

  static bool soundEnabled() { return _soundEnabled; }
  static bool vibrationEnabled() { return _vibrationEnabled; }

  // Start-up hook: takes each switch from the store when it is there, then applies both.
  static void LoadPrefs();
  static void SavePrefs();
  static void SwitchSound();
  static void SwitchVibration();
  static void SetAudioListenerStatus();
  static void SetVibrationStatus();

  static void registerReset();

 private:
  static bool _soundEnabled;
  static bool _vibrationEnabled;
};

}  // namespace qv
