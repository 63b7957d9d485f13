#pragma once
// Sound straight through an SDL2 audio device, mixing the voices itself: for the browser build,
// where SDL2_mixer is not built. The device is opened in the clip format; its callback adds up the
// playing voices with their volumes and the master volume, clamped to 16 bits. The callback and
// the game share the voice list under the device's lock (in a browser both run on the page's
// one thread, so the lock costs nothing there).
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoicePool.h"

namespace qv {

class DeviceAudioBackend final : public AudioBackend {
 public:
  // Null with `error` set when no audio device opens.
  static std::unique_ptr<DeviceAudioBackend> open(std::string& error);
  ~DeviceAudioBackend() override;

  std::string_view name() const override { return "sdl_device"; }
  bool start(VoiceId id, const VoiceStart& voice) override;
  void stop(VoiceId id) override;
  bool playing(VoiceId id) override;
  void setVolume(VoiceId id, float volume) override;
  void setMasterVolume(float volume) override;
  void stopAll() override;

  // Adds `frames` frames of every voice into `out` (interleaved stereo); ended voices are dropped.
  void mix(int16_t* out, int frames);

 private:
  DeviceAudioBackend() = default;
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    size_t frame = 0;
    bool loop = false;
    float volume = 1;
  };
  static void callback(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  VoicePool<Voice> voices_;
  std::vector<float> sum_;
  float master_ = 1;
};

}  // namespace qv
