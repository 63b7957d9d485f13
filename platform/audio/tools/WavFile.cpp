/*
 * Writes a 44-byte WAV header followed by the samples as 16-bit integers, computing the sizes up
 * front so the file is written in one pass.
 */
#include "platform/audio/tools/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace qv::synth {
namespace {

void put16(std::ofstream& out, uint16_t v) {
  char b[2] = {char(v & 0xff), char(v >> 8)};
  out.write(b, 2);
}
void put32(std::ofstream& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(char((v >> (8 * i)) & 0xff));
}

}  // namespace

// Little-endian fields, written byte by byte so the file is the same on any machine.
bool writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const uint32_t dataBytes = uint32_t(samples.size() * 2);
  out.write("RIFF", 4);
  // Counts everything after this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for the
  // data chunk's header, then the samples.
  put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, uint32_t(sampleRate));
  put32(out, uint32_t(sampleRate) * 2);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, dataBytes);
  // Scaling by 32767 keeps both ends within 16 bits: 1 becomes 32767 and -1 becomes -32767.
  for (float s : samples) put16(out, uint16_t(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
  return bool(out);
}

}  // namespace qv::synth
