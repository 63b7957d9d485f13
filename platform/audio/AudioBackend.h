#pragma once
// What plays the voices that sources start. The output hands out voice ids, so an id stays unique
// across a change of backend and a stale one simply reads as not playing.
#include <cstdint>
#include <memory>
#include <string_view>

namespace qv {

class AudioClip;

using VoiceId = uint64_t;  // 0 is no voice

struct VoiceStart {
  std::shared_ptr<const AudioClip> clip;  // kept alive while the voice plays
  bool loop = false;
  float volume = 1;  // 0..1, before the master volume
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string_view name() const = 0;
  // False when the voice cannot start (the reason is logged).
  virtual bool start(VoiceId id, const VoiceStart& voice) = 0;
  virtual void stop(VoiceId id) = 0;
  virtual bool playing(VoiceId id) = 0;
  virtual void setVolume(VoiceId id, float volume) = 0;
  virtual void setMasterVolume(float volume) = 0;
  virtual void stopAll() = 0;
};

}  // namespace qv
