#pragma once
// The player's music switch, kept as the boolean prefs entry "MUSIC_ENABLED" (on while nothing is
// kept). The sound switch mutes everything; this one only the background music, so a player can
// keep the hammer's blows and lose the loop. The component sits on an object kept across scene
// loads (the menu's scene sequencer) and holds the current scene's music source (the source of
// `Manager_Music.instance`) switched off while the music is off: a level's music source that
// plays on enable then starts again when the music is switched back on.
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class UiToggle;

class Behaviour_VLM_MusicSetting : public Component {
 public:
  static constexpr std::string_view MUSIC_KEY = "MUSIC_ENABLED";

  static void describe(Schema<Behaviour_VLM_MusicSetting>& s);

  static bool musicEnabled();
  static void SwitchMusic();
  void Switch() { SwitchMusic(); }

  void onFrame() override;
};

// On a UiToggle: shows the music switch on its first frame and flips it on every change.
class View_VLM_MusicToggle : public Component {
 public:
  static void describe(Schema<View_VLM_MusicToggle>&) {}

  void onFirstFrame() override;
  void onDestroy() override;

 private:
  void OnToggleChanged(bool isOn);
  Ref<UiToggle> toggle_;
};

}  // namespace qv
