#pragma once
// A decoded sound: interleaved 16-bit stereo samples at 44.1 kHz, the one format every backend
// plays without converting again. Clips are immutable once made and shared by the sources and
// records that name them.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/schema/Codec.h"

namespace qv {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;

  // Converts interleaved float samples (-1..1) of any rate and channel count; throws
  // std::invalid_argument for a rate or channel count SDL cannot convert or a ragged buffer.
  static std::shared_ptr<AudioClip> fromSamples(std::string name, std::span<const float> interleaved, int channels,
                                                int sampleRate);
  // Decodes a WAV or OGG Vorbis file on disk; null with `error` saying why when it cannot.
  static std::shared_ptr<AudioClip> loadFile(const std::string& filePath, std::string& error);

  const std::string& name() const { return name_; }
  // The project path it was read from ("audio/hit.wav"); "" for a clip made in code.
  const std::string& path() const { return path_; }
  void setPath(std::string path) { path_ = std::move(path); }
  size_t frames() const { return samples_.size() / kChannels; }
  // Seconds.
  float duration() const { return float(double(frames()) / kSampleRate); }
  const std::vector<int16_t>& samples() const { return samples_; }

  // Takes samples already in the clip format; a trailing half frame is dropped.
  AudioClip(std::string name, std::vector<int16_t> samples);

 private:
  std::string name_;
  std::string path_;
  std::vector<int16_t> samples_;
};

// Scene files name a clip by its project path: {"asset": "audio/hit.wav"}, or null for none.
// The file is decoded when the scene is checked, so a missing or broken sound refuses the scene.
template <>
struct Codec<std::shared_ptr<AudioClip>> {
  static std::string typeName() { return "audio clip"; }
  static void read(const Json& v, std::shared_ptr<AudioClip>& out, ReadContext& ctx);
  static Json write(const std::shared_ptr<AudioClip>& v, WriteContext& ctx);
};

}  // namespace qv
