// Decoding of sound files. WAV goes through SDL's own reader and OGG Vorbis through libvorbisfile,
// both of which work without an open audio device, so clips can be read while a scene is checked
// on a loading thread and in headless runs.
#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipFormat.h"

namespace qv {
namespace {

constexpr uintmax_t kMaxFileBytes = 64u << 20;

std::string stemOf(const std::string& path) { return std::filesystem::path(path).stem().string(); }

uint32_t littleEndian32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
         uint32_t(uint8_t(b[at + 3])) << 24;
}

// SDL sizes its buffers by the chunk sizes a file claims; a cut or forged file claiming gigabytes
// is refused before it gets there.
std::optional<std::string> chunkProblem(const std::string& bytes) {
  if (bytes.size() < 12 || bytes.compare(8, 4, "WAVE") != 0) return "not a WAVE file";
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint64_t size = littleEndian32(bytes, at + 4);
    const std::string id = bytes.substr(at, 4);
    if (at + 8 + size > bytes.size())
      return "the chunk \"" + id + "\" claims " + std::to_string(size) + " bytes, past the end of the file";
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

std::optional<std::vector<int16_t>> decodeWav(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  if (auto why = chunkProblem(bytes)) {
    error = "not a readable WAV file: " + *why;
    return std::nullopt;
  }
  SDL_AudioSpec wav{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, &wav, &buffer, &length)) {
    error = std::string("not a readable WAV file: ") + SDL_GetError();
    return std::nullopt;
  }
  auto out = toClipFormat(buffer, length, wav.format, wav.channels, wav.freq, error);
  SDL_FreeWAV(buffer);
  return out;
}

std::optional<std::vector<int16_t>> decodeOgg(const std::string& path, std::string& error) {
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) {
    error = "not a readable OGG Vorbis file";
    return std::nullopt;
  }
  vorbis_info* info = ov_info(&file, -1);
  const int channels = info ? info->channels : 0;
  const int rate = info ? int(info->rate) : 0;
  // A rate change between logical streams would garble the conversion; such files are refused.
  std::vector<int16_t> pcm;
  char chunk[16384];
  int section = 0;
  bool ok = channels > 0;
  while (ok) {
    long got = ov_read(&file, chunk, sizeof chunk, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
    if (got == 0) break;
    vorbis_info* now = ov_info(&file, section);
    if (got < 0 || !now || now->channels != channels || int(now->rate) != rate) {
      error = got < 0 ? "the OGG Vorbis data is damaged" : "the OGG file changes its channels or rate midway";
      ok = false;
      break;
    }
    size_t old = pcm.size();
    pcm.resize(old + size_t(got) / sizeof(int16_t));
    std::memcpy(pcm.data() + old, chunk, size_t(got) - size_t(got) % sizeof(int16_t));
    if (pcm.size() / size_t(channels) > size_t(rate) * (kMaxClipFrames / 44100)) {
      error = "the sound is longer than 15 minutes";
      ok = false;
    }
  }
  ov_clear(&file);
  if (!ok) {
    if (error.empty()) error = "the OGG Vorbis file has no audio stream";
    return std::nullopt;
  }
  return toClipFormat(pcm.data(), pcm.size() * sizeof(int16_t), AUDIO_S16SYS, channels, rate, error);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::loadFile(const std::string& filePath, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(filePath, ec)) {
    error = "the file does not exist";
    return nullptr;
  }
  if (std::filesystem::file_size(filePath, ec) > kMaxFileBytes || ec) {
    error = ec ? "the file cannot be read: " + ec.message() : "the file is larger than 64 MiB";
    return nullptr;
  }
  char magic[4] = {};
  std::ifstream(filePath, std::ios::binary).read(magic, 4);
  std::optional<std::vector<int16_t>> samples;
  if (std::memcmp(magic, "RIFF", 4) == 0) samples = decodeWav(filePath, error);
  else if (std::memcmp(magic, "OggS", 4) == 0) samples = decodeOgg(filePath, error);
  else error = "neither a WAV nor an OGG Vorbis file";
  if (!samples) return nullptr;
  return std::make_shared<AudioClip>(stemOf(filePath), std::move(*samples));
}

}  // namespace qv
