#include "platform/audio/ClipFormat.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "platform/audio/AudioClip.h"

namespace qv {
namespace {

// SDL's resampler keeps back the tail of a stream even when flushed, so the input gets silence
// after it (more than the resampler holds) and the output is cut back to the length it should have.
std::vector<uint8_t> withSilenceAfter(const void* data, size_t bytes, SDL_AudioFormat format, int channels,
                                      size_t padFrames) {
  const size_t sampleBytes = SDL_AUDIO_BITSIZE(format) / 8;
  std::vector<uint8_t> out(bytes + padFrames * size_t(channels) * sampleBytes, 0);
  if (bytes > 0) std::memcpy(out.data(), data, bytes);
  if (!SDL_AUDIO_ISSIGNED(format)) {
    // Unsigned silence is the middle value: 0x80, or 0x8000 in the format's byte order.
    for (size_t i = bytes; i + sampleBytes <= out.size(); i += sampleBytes) {
      if (sampleBytes == 1) out[i] = 0x80;
      else out[i + (SDL_AUDIO_ISBIGENDIAN(format) ? 0 : 1)] = 0x80;
    }
  }
  return out;
}

}  // namespace

std::optional<std::vector<int16_t>> toClipFormat(const void* data, size_t bytes, uint16_t format, int channels,
                                                 int sampleRate, std::string& error) {
  const size_t sampleBytes = SDL_AUDIO_BITSIZE(format) / 8;
  if (channels < 1 || channels > 8 || sampleRate < 1 || sampleRate > 384000 || sampleBytes == 0) {
    error = "unsupported layout: " + std::to_string(channels) + " channels at " + std::to_string(sampleRate) + " Hz";
    return std::nullopt;
  }
  const size_t inFrames = bytes / (sampleBytes * size_t(channels));
  if (inFrames == 0 || !data) {
    error = "the file holds no samples";
    return std::nullopt;
  }
  const size_t outFrames = size_t(std::llround(double(inFrames) * AudioClip::kSampleRate / sampleRate));
  if (outFrames > kMaxClipFrames) {
    error = "the sound is longer than 15 minutes";
    return std::nullopt;
  }
  const size_t padFrames = sampleRate == AudioClip::kSampleRate ? 0 : size_t(sampleRate) / 10 + 1024;
  if (bytes > size_t(INT32_MAX) / 2) {
    error = "the sound is too large to convert";
    return std::nullopt;
  }
  std::vector<uint8_t> input = withSilenceAfter(data, inFrames * sampleBytes * size_t(channels), format, channels, padFrames);

  SDL_AudioStream* stream = SDL_NewAudioStream(format, Uint8(channels), sampleRate, AUDIO_S16SYS,
                                               AudioClip::kChannels, AudioClip::kSampleRate);
  if (!stream) {
    error = std::string("cannot convert the samples: ") + SDL_GetError();
    return std::nullopt;
  }
  std::vector<int16_t> out;
  if (SDL_AudioStreamPut(stream, input.data(), int(input.size())) != 0 || SDL_AudioStreamFlush(stream) != 0) {
    error = std::string("cannot convert the samples: ") + SDL_GetError();
  } else {
    const int available = SDL_AudioStreamAvailable(stream);
    out.resize(size_t(available) / sizeof(int16_t));
    const int got = SDL_AudioStreamGet(stream, out.data(), available);
    out.resize(std::min(got > 0 ? size_t(got) / sizeof(int16_t) : 0, outFrames * AudioClip::kChannels));
  }
  SDL_FreeAudioStream(stream);
  // A few samples at a high rate can come to less than one frame at the clip rate.
  if (error.empty() && out.empty()) error = "the sound is shorter than one sample at 44.1 kHz";
  if (!error.empty()) return std::nullopt;
  return out;
}

}  // namespace qv
