/*
 * Turns play requests into voices of AudioOutput and remembers their ids. The source's own clip
 * has one voice in main_, while one-off clips sit in once_ with their scale, so that a later
 * volume change reaches both. No callback tells the source that a voice has ended; it asks
 * AudioOutput instead, and prune drops finished one-offs before the list is counted or grows.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/log/Log.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"

namespace qv {

void AudioSource::describe(Schema<AudioSource>& s) {
  s.field("clip", &AudioSource::clip_)
      .field("loop", &AudioSource::loop_)
      .field("volume", &AudioSource::volume_)
      .field("playOnEnable", &AudioSource::playOnEnable_);
  s.op("play", &AudioSource::play).op("stop", &AudioSource::stop);
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again leaves its voice playing.
  if (clip == clip_) return;
  AudioOutput::stop(main_);
  main_ = 0;
  clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
  if (std::isnan(volume)) {
    Log::error("AudioSource on " + object().name() + ": the volume must be a number from 0 to 1");
    return;
  }
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  AudioOutput::setVolume(main_, volume_);
  // The stored scale is applied afresh: a one-off with scale 0.5 plays at 0.4 under volume 0.8 and
  // at 0.2 under volume 0.4.
  for (const Once& o : once_) AudioOutput::setVolume(o.id, volume_ * o.scale);
}

bool AudioSource::canPlay(const AudioClip* clip, const char* what) const {
  if (!clip) {
    Log::warning("AudioSource on " + object().name() + ": " + what + " without a clip plays nothing");
    return false;
  }
  if (!isActiveAndEnabled()) {
    Log::warning("AudioSource on " + object().name() + " is disabled and cannot play " + clip->name());
    return false;
  }
  return true;
}

void AudioSource::play() {
  if (!canPlay(clip_.get(), "play")) return;
  AudioOutput::stop(main_);
  // A failed start stores 0 here, which reads as not playing.
  main_ = AudioOutput::start({clip_, loop_, volume_});
}

void AudioSource::playOnce(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!canPlay(clip.get(), "playOnce")) return;
  prune();
  // A NaN scale counts as 1 and a negative one as 0. The product is capped, so volume 0.8 with
  // scale 2 plays at 1.
  const float scale = std::isnan(volumeScale) ? 1 : std::max(volumeScale, 0.0f);
  if (VoiceId id = AudioOutput::start({clip, false, std::min(volume_ * scale, 1.0f)})) once_.push_back({id, scale});
}

void AudioSource::stop() {
  AudioOutput::stop(main_);
  main_ = 0;
  for (const Once& o : once_) AudioOutput::stop(o.id);
  once_.clear();
}

bool AudioSource::isPlaying() const {
  prune();
  // main_ keeps its id after the voice ends by itself, so a nonzero value alone does not mean it
  // is playing.
  return AudioOutput::playing(main_) || !once_.empty();
}

size_t AudioSource::voiceCount() const {
  prune();
  return once_.size() + (AudioOutput::playing(main_) ? 1 : 0);
}

void AudioSource::prune() const {
  std::erase_if(once_, [](const Once& o) { return !AudioOutput::playing(o.id); });
}

// An authored volume outside 0..1 is brought into range once, with a word, rather than at every voice.
void AudioSource::onCreate() {
  // Room for a few overlapping effects from the start, so the first hits in play do not grow the list.
  once_.reserve(8);
  // NaN fails this test too and goes on to be replaced by 1.
  if (volume_ >= 0 && volume_ <= 1) return;
  const float authored = volume_;
  volume_ = std::isnan(authored) ? 1 : std::clamp(authored, 0.0f, 1.0f);
  std::ostringstream text;
  text << "AudioSource on " << object().name() << ": the volume " << authored << " is outside 0..1; it plays at "
       << volume_;
  Log::warning(text.str());
}

void AudioSource::onEnable() {
  // The clip test keeps a source without a clip from logging play's warning when it is enabled.
  if (playOnEnable_ && clip_) play();
}

}  // namespace qv
