// WAV files from arbitrary bytes (see ClipFuzz.h).
//
// A few hundred bytes of samples at a rate of a few hertz make minutes of sound at the clip
// rate: the decoder accepts that up to its 15-minute cap, and converting it takes seconds, which
// would hold the fuzzer on the same conversion at a greater length. Such files are passed over
// before decoding. Only those accepted and long are: a file over the cap is still decoded (and
// refused), as is every file whose length this cannot tell.
#include <cmath>
#include <cstring>

#include "fuzz/ClipFuzz.h"
#include "platform/audio/ClipFormat.h"

namespace {

constexpr double kLongestDecoded = 20.0 * 44100;  // frames at the clip rate

uint32_t le(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

// Frames at the clip rate the file's samples come to: exact for plain PCM and float samples,
// an upper bound for compressed ones (at least 4 bits a sample); negative when unknown.
double decodedFrames(const uint8_t* data, size_t size) {
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return -1;
  const uint8_t* fmt = nullptr;
  uint64_t dataBytes = 0;
  bool haveData = false;
  for (size_t at = 12; at + 8 <= size;) {
    const uint64_t chunk = le(data + at + 4, 4);
    if (at + 8 + chunk > size) return -1;
    if (!fmt && std::memcmp(data + at, "fmt ", 4) == 0 && chunk >= 16) fmt = data + at + 8;
    if (!haveData && std::memcmp(data + at, "data", 4) == 0) dataBytes = chunk, haveData = true;
    at += 8 + chunk + (chunk & 1);
  }
  if (!fmt || !haveData) return -1;
  const uint32_t tag = le(fmt, 2), channels = le(fmt + 2, 2), rate = le(fmt + 4, 4), bits = le(fmt + 14, 2);
  if (channels == 0 || rate == 0) return -1;
  const bool plain = (tag == 1 || tag == 3 || tag == 0xFFFE) && bits % 8 == 0 && bits > 0;
  const double frames = plain ? double(dataBytes / (bits / 8 * channels)) : double(dataBytes) * 2 / channels;
  return std::round(frames * 44100 / rate);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const double frames = decodedFrames(data, size);
  if (frames > kLongestDecoded && frames <= double(qv::kMaxClipFrames)) return 0;
  return qv::fuzz::decodeClip(data, size, ".wav");
}
