/*
 * Keeps the music switch in prefs behind a cache shared by the whole process, and applies it by
 * polling. SwitchMusic writes the inverted value to prefs and cache together; the next frame hook
 * brings the current music source in line, so a newly loaded source needs no notification. The
 * toggle view reads the switch once for its first state and afterwards only flips it.
 */
#include "game/Behaviour_VLM_MusicSetting.h"

#include "core/Extension_Prefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiToggle.h"
#include "settings/Manager_Music.h"

namespace qv {

void Behaviour_VLM_MusicSetting::describe(Schema<Behaviour_VLM_MusicSetting>& s) {
  s.op("SwitchMusic", &Behaviour_VLM_MusicSetting::Switch);
}

namespace {
// The switch is read every frame, so it is kept here after the first read of each store.
struct Cached {
  const PrefsStore* store = nullptr;
  bool on = true;
};
Cached cached;
}  // namespace

bool Behaviour_VLM_MusicSetting::musicEnabled() {
  PrefsStore& store = Prefs::store();
  // The store's address is the cache key, so a switch to another store forces one fresh read.
  if (cached.store != &store) {
    // A new player hears the music: only a kept "off" silences it.
    cached = {&store, !store.hasKey(MUSIC_KEY) || Extension_Prefs::GetBool(MUSIC_KEY)};
  }
  return cached.on;
}

void Behaviour_VLM_MusicSetting::SwitchMusic() {
  // Calling musicEnabled first also fills the cache for the current store, so the write to
  // cached.on below belongs to the right one.
  const bool on = !musicEnabled();
  Extension_Prefs::SetBool(MUSIC_KEY, on);
  cached.on = on;
}

void Behaviour_VLM_MusicSetting::onFrame() {
  Manager_Music* music = Manager_Music::instance.get();
  if (!music) return;
  AudioSource* source = music->musicSource();
  bool on = musicEnabled();
  if (source && source->enabled() != on) source->setEnabled(on);
}

void View_VLM_MusicToggle::onFirstFrame() {
  UiToggle* toggle = getComponent<UiToggle>();
  if (!toggle) {
    Log::error(type().name + " on " + object().name() + " needs a UiToggle on the same object");
    return;
  }
  toggle_ = toggle;
  // The state is set silently and before the listener is added, because OnToggleChanged ignores
  // the value it receives and flips the setting on every call.
  toggle->setIsOnWithoutNotify(Behaviour_VLM_MusicSetting::musicEnabled());
  toggle->OnValueChanged.addListener({this, &View_VLM_MusicToggle::OnToggleChanged});
}

void View_VLM_MusicToggle::onDestroy() {
  if (toggle_) toggle_->OnValueChanged.removeListener({this, &View_VLM_MusicToggle::OnToggleChanged});
}

void View_VLM_MusicToggle::OnToggleChanged(bool) { Behaviour_VLM_MusicSetting::SwitchMusic(); }

}  // namespace qv
