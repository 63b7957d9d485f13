#include "platform/audio/ClipFormat.h"

#include <SDL.h>

#include "platform/audio/AudioClip.h"

namespace qv {

std::optional<std::vector<int16_t>> toClipFormat(const void* data, size_t bytes, uint16_t format, int channels,
                                                 int sampleRate, std::string& error) {
  if (channels < 1 || channels > 8 || sampleRate < 1 || sampleRate > 384000) {
    error = "unsupported layout: " + std::to_string(channels) + " channels at " + std::to_string(sampleRate) + " Hz";
    return std::nullopt;
  }
  if (bytes > size_t(INT32_MAX)) {
    error = "the sound is too long";
    return std::nullopt;
  }
  SDL_AudioStream* stream = SDL_NewAudioStream(SDL_AudioFormat(format), Uint8(channels), sampleRate, AUDIO_S16SYS,
                                               AudioClip::kChannels, AudioClip::kSampleRate);
  if (!stream) {
    error = std::string("cannot convert the samples: ") + SDL_GetError();
    return std::nullopt;
  }
  std::vector<int16_t> out;
  if (SDL_AudioStreamPut(stream, data, int(bytes)) != 0 || SDL_AudioStreamFlush(stream) != 0) {
    error = std::string("cannot convert the samples: ") + SDL_GetError();
  } else {
    int available = SDL_AudioStreamAvailable(stream);
    if (size_t(available) / (sizeof(int16_t) * AudioClip::kChannels) > kMaxClipFrames) {
      error = "the sound is longer than 15 minutes";
    } else {
      out.resize(size_t(available) / sizeof(int16_t));
      int got = SDL_AudioStreamGet(stream, out.data(), available);
      out.resize(got > 0 ? size_t(got) / sizeof(int16_t) : 0);
    }
  }
  SDL_FreeAudioStream(stream);
  if (!error.empty()) return std::nullopt;
  return out;
}

}  // namespace qv
