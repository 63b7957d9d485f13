#include "settings/Behaviour_LocalSoundTrigger.h"

#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/schema/Schema.h"
#include "settings/Manager_Audio.h"

namespace qv {

void Behaviour_LocalSoundTrigger::describe(Schema<Behaviour_LocalSoundTrigger>& s) {
  s.field("_localAudioSource", &Behaviour_LocalSoundTrigger::_localAudioSource)
      .field("_globalSoundName", &Behaviour_LocalSoundTrigger::_globalSoundName)
      .field("_playOnWake", &Behaviour_LocalSoundTrigger::_playOnWake);
  using T = Behaviour_LocalSoundTrigger;
  // Both forms: a listener without an argument plays the authored name, one with a name plays that.
  s.op("PlayLocalSound", static_cast<void (T::*)()>(&T::PlayLocalSound))
      .op("PlayLocalSound", static_cast<void (T::*)(const std::string&)>(&T::PlayLocalSound))
      .op("PlayLocalSoundSimultaneous", &T::PlayLocalSoundSimultaneous);
}

void Behaviour_LocalSoundTrigger::onEnable() {
  if (_playOnWake) PlayLocalSound();
}

void Behaviour_LocalSoundTrigger::PlayLocalSound() { play(_globalSoundName, false); }
void Behaviour_LocalSoundTrigger::PlayLocalSound(const std::string& soundName) { play(soundName, false); }
void Behaviour_LocalSoundTrigger::PlayLocalSoundSimultaneous(const std::string& soundName) { play(soundName, true); }

// Without a manager there is nothing to look the name up in; said once per request.
void Behaviour_LocalSoundTrigger::play(const std::string& soundName, bool simultaneous) {
  Manager_Audio* manager = Manager_Audio::instance.get();
  if (!manager) {
    Log::error("Behaviour_LocalSoundTrigger on " + object().name() + ": there is no Manager_Audio to play " + soundName);
    return;
  }
  manager->PlaySFX(soundName, false, simultaneous, _localAudioSource.get());
}

}  // namespace qv
