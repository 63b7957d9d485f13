#pragma once
// Real sound through SDL2_mixer: one mixer channel per voice, playing the clip's samples in place.
// The device is opened in the clip format and SDL converts to whatever the hardware wants, so no
// clip is converted again. With SDL_AUDIODRIVER=dummy it opens and plays without a sound device.
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoicePool.h"

struct Mix_Chunk;

namespace qv {

class MixerAudioBackend final : public AudioBackend {
 public:
  // Null with `error` set when the audio device or the mixer cannot be opened.
  static std::unique_ptr<MixerAudioBackend> open(std::string& error);
  ~MixerAudioBackend() override;

  std::string_view name() const override { return "sdl_mixer"; }
  bool start(VoiceId id, const VoiceStart& voice) override;
  void stop(VoiceId id) override;
  bool playing(VoiceId id) override;
  void setVolume(VoiceId id, float volume) override;
  void setMasterVolume(float volume) override;
  void stopAll() override;

 private:
  MixerAudioBackend() = default;
  struct Voice {
    int channel = -1;
    Mix_Chunk* chunk = nullptr;  // points into the clip's samples
    std::shared_ptr<const AudioClip> clip;
  };
  int freeChannel();
  void release(Voice& v);
  void sweep();

  VoicePool<Voice> voices_;
  int channels_ = 0;
};

}  // namespace qv
