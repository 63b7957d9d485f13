#pragma once
// Plays effects of the audio manager from event hooks, on a source of its own choosing (the
// manager's global source when none is set), and optionally once whenever it is enabled.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_LocalSoundTrigger : public Component {
 public:
  static void describe(Schema<Behaviour_LocalSoundTrigger>& s);

  void onEnable() override;

  void PlayLocalSound();
  void PlayLocalSound(const std::string& soundName);
  void PlayLocalSoundSimultaneous(const std::string& soundName);

  void setLocalAudioSource(AudioSource* source) { _localAudioSource = source; }
  void setGlobalSoundName(std::string name) { _globalSoundName = std::move(name); }
  void setPlayOnWake(bool on) { _playOnWake = on; }

 private:
  void play(const std::string& soundName, bool simultaneous);

  Ref<AudioSource> _localAudioSource;
  std::string _globalSoundName;
  bool _playOnWake = false;
};

}  // namespace qv
