/*
 * Mixes voices in software inside SDL's audio callback. The game's calls add, change and remove
 * entries in voices_; each callback adds their samples into sum_, scales by master_ and writes
 * 16-bit output. SDL holds the device lock while the callback runs, and the methods that touch
 * voices_ or master_ from outside take the same lock, so mix takes none itself. A voice that does
 * not loop leaves voices_ when its clip ends, which is how playing turns false.
 */
#include "platform/audio/DeviceAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

namespace qv {
namespace {

// Voices beyond this are refused, as the mixer backend refuses them once its channels are busy.
constexpr size_t kMostVoices = 64;

// Holds the device lock for a scope, so the early return in start releases it too. The callback
// cannot run meanwhile, so the scope should stay short.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

std::unique_ptr<DeviceAudioBackend> DeviceAudioBackend::open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("SDL audio cannot start: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<DeviceAudioBackend> b(new DeviceAudioBackend());
  SDL_AudioSpec want{}, got{};
  want.freq = AudioClip::kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = AudioClip::kChannels;
  // At 44.1 kHz, 1024 frames last about 23 ms, so starts, stops and volume changes take effect in
  // steps of about that size.
  want.samples = 1024;
  want.callback = &DeviceAudioBackend::callback;
  want.userdata = b.get();
  // SDL converts to whatever the device wants, so the callback always sees the clip format.
  b->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (b->device_ == 0) {
    error = std::string("no audio device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens a device paused; the callback is not called for sound until this.
  SDL_PauseAudioDevice(b->device_, 0);
  return b;
}

DeviceAudioBackend::~DeviceAudioBackend() {
  // Closing the device ends the callbacks before the members they read are destroyed.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DeviceAudioBackend::callback(void* self, Uint8* stream, int bytes) {
  auto* out = reinterpret_cast<int16_t*>(stream);
  const int frames = bytes / int(sizeof(int16_t) * AudioClip::kChannels);
  std::fill(out, out + size_t(frames) * AudioClip::kChannels, int16_t(0));
  static_cast<DeviceAudioBackend*>(self)->mix(out, frames);
}

void DeviceAudioBackend::mix(int16_t* out, int frames) {
  const size_t n = size_t(frames) * AudioClip::kChannels;
  sum_.assign(n, 0.0f);
  voices_.eraseIf([&](Voice& v) {
    const auto& samples = v.clip->samples();
    const size_t clipFrames = v.clip->frames();
    for (size_t f = 0; f < size_t(frames) && clipFrames > 0; ++f) {
      // The wrap waits until another frame is needed. For 1024 frames from a 100-frame clip, a
      // looping voice wraps ten times and stops at frame 24, while a one-shot adds 100 frames and
      // is erased.
      if (v.frame >= clipFrames) {
        if (!v.loop) break;
        v.frame = 0;
      }
      for (int c = 0; c < AudioClip::kChannels; ++c)
        sum_[f * AudioClip::kChannels + size_t(c)] += float(samples[v.frame * AudioClip::kChannels + size_t(c)]) * v.volume;
      ++v.frame;
    }
    return !v.loop && v.frame >= clipFrames;
  });
  // The master volume comes before the clamp: samples of 30000 and 20000 sum to 50000, which gives
  // 25000 at master 0.5 and 32767 at master 1. Converting an out-of-range float to int16_t would
  // be undefined.
  for (size_t i = 0; i < n; ++i) out[i] = int16_t(std::clamp(sum_[i] * master_, -32768.0f, 32767.0f));
}

bool DeviceAudioBackend::start(VoiceId id, const VoiceStart& voice) {
  if (!voice.clip || voice.clip->samples().empty()) return false;
  DeviceLock lock(device_);
  if (voices_.size() >= kMostVoices) {
    Log::warning("Audio: all " + std::to_string(kMostVoices) + " voices are busy; " + voice.clip->name() + " is not played");
    return false;
  }
  voices_.put(id, Voice{voice.clip, 0, voice.loop, std::clamp(voice.volume, 0.0f, 1.0f)});
  return true;
}

void DeviceAudioBackend::stop(VoiceId id) {
  DeviceLock lock(device_);
  voices_.erase(id);
}

bool DeviceAudioBackend::playing(VoiceId id) {
  DeviceLock lock(device_);
  return voices_.contains(id);
}

void DeviceAudioBackend::setVolume(VoiceId id, float volume) {
  DeviceLock lock(device_);
  if (Voice* v = voices_.find(id)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void DeviceAudioBackend::setMasterVolume(float volume) {
  DeviceLock lock(device_);
  master_ = std::clamp(volume, 0.0f, 1.0f);
}

void DeviceAudioBackend::stopAll() {
  DeviceLock lock(device_);
  voices_.clear();
}

}  // namespace qv
