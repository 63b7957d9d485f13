#pragma once
// Conversion of raw PCM in any SDL sample format, rate and channel count into the clip format.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// `format` is an SDL_AudioFormat. Null with `error` set when SDL cannot convert it.
std::optional<std::vector<int16_t>> toClipFormat(const void* data, size_t bytes, uint16_t format, int channels,
                                                 int sampleRate, std::string& error);

// The longest sound a clip may hold; a longer file is refused rather than exhausting memory.
inline constexpr size_t kMaxClipFrames = size_t(15) * 60 * 44100;

}  // namespace qv
