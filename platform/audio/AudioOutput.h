#pragma once
// Where every source's sound goes: the backend that plays voices (the null backend unless one is
// installed) and the master volume over all sound. Main thread only.
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace qv {

class AudioOutput {
 public:
  // 0 silences everything, 1 is full volume; outside 0..1 is clamped. Back to 1 with the statics.
  static void setMasterVolume(float volume);
  static float masterVolume();

  // Installs a backend (null puts the null backend back). Voices of the old one end.
  static void useBackend(std::unique_ptr<AudioBackend> backend);
  static AudioBackend& backend();
  // Opens SDL2_mixer and makes it the backend; false, with the reason logged, keeps the current one.
  static bool useMixer();

  // 0 when the backend could not start the voice.
  static VoiceId start(const VoiceStart& voice);
  static bool playing(VoiceId id);
  static void stop(VoiceId id);
  static void setVolume(VoiceId id, float volume);
};

}  // namespace qv
