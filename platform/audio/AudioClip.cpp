/*
 * Makes clips from samples in memory: float input is checked, converted by toClipFormat and handed
 * to the constructor, which keeps whole stereo frames only.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <stdexcept>

#include "platform/audio/ClipFormat.h"

namespace qv {

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples) : name_(std::move(name)), samples_(std::move(samples)) {
  // Seven samples become six, so samples() holds exactly frames() * 2 values.
  samples_.resize(samples_.size() - samples_.size() % kChannels);
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, std::span<const float> interleaved, int channels,
                                                  int sampleRate) {
  // The channel test comes first so that a count of 0 never reaches the modulo. Six samples on
  // four channels throw.
  if (channels < 1 || interleaved.size() % size_t(channels) != 0)
    throw std::invalid_argument("AudioClip " + name + ": " + std::to_string(interleaved.size()) +
                                " samples do not make whole frames of " + std::to_string(channels) + " channels");
  // toClipFormat refuses empty input, so a clip without frames is made here.
  if (interleaved.empty()) return std::make_shared<AudioClip>(std::move(name), std::vector<int16_t>{});
  std::string error;
  auto samples = toClipFormat(interleaved.data(), interleaved.size_bytes(), AUDIO_F32SYS, channels, sampleRate, error);
  if (!samples) throw std::invalid_argument("AudioClip " + name + ": " + error);
  return std::make_shared<AudioClip>(std::move(name), std::move(*samples));
}

}  // namespace qv
