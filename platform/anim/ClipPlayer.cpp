/*
 * Moves scene objects along the keys of one clip at a time. play finds the clip by name, sets the
 * start time and has resolveTracks turn each track's path into an object; onFrame then advances
 * the time by the clip's speed and calls apply to write the sampled values. playing_, time_ and
 * targets_ carry this state between frames, with playing_ at -1 when nothing plays.
 */
#include "platform/anim/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "platform/schema/Schema.h"

namespace qv {

void ClipPlayer::describe(Schema<ClipPlayer>& s) {
  s.field("clips", &ClipPlayer::clips).field("defaultClip", &ClipPlayer::defaultClip).field("playOnStart", &ClipPlayer::playOnStart);
  s.report("playing", &ClipPlayer::playingClip);
  s.op("Play", &ClipPlayer::Play).op("PlayDefault", &ClipPlayer::PlayDefault).op("Stop", &ClipPlayer::Stop);
}

void ClipPlayer::onCreate() {
  for (auto& c : clips) sortKeys(c);
}

void ClipPlayer::onFirstFrame() {
  // A clip already started by then is kept, and an empty default means none, so play is not asked
  // to look it up.
  if (playOnStart && !isPlaying() && !defaultClip.empty()) playDefault();
}

int ClipPlayer::indexOf(std::string_view clipName) const {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == clipName) return int(i);
  return -1;
}

AnimationClip* ClipPlayer::clip(std::string_view clipName) {
  int i = indexOf(clipName);
  return i < 0 ? nullptr : &clips[size_t(i)];
}

const AnimationClip* ClipPlayer::clip(std::string_view clipName) const { return const_cast<ClipPlayer*>(this)->clip(clipName); }

bool ClipPlayer::isPlaying(std::string_view clipName) const { return isPlaying() && playingClip() == clipName; }

std::string ClipPlayer::playingClip() const {
  return isPlaying() && size_t(playing_) < clips.size() ? clips[size_t(playing_)].name : std::string();
}

float ClipPlayer::speed(std::string_view clipName) const {
  if (const AnimationClip* c = clip(clipName)) return c->speed;
  Log::error("ClipPlayer on '" + object().name() + "' has no clip '" + std::string(clipName) + "'");
  return 0;
}

bool ClipPlayer::setSpeed(std::string_view clipName, float speed) {
  AnimationClip* c = clip(clipName);
  if (!c) {
    Log::error("ClipPlayer on '" + object().name() + "' has no clip '" + std::string(clipName) + "' to set the speed of");
    return false;
  }
  // onFrame multiplies the speed into time_, so NaN or infinity must not get in. A new speed takes
  // effect on the next frame, from the time already reached.
  if (!std::isfinite(speed)) {
    Log::error("ClipPlayer on '" + object().name() + "': a clip speed must be a finite number");
    return false;
  }
  c->speed = speed;
  return true;
}

bool ClipPlayer::play(std::string_view clipName) {
  int i = indexOf(clipName);
  if (i < 0) {
    Log::error("ClipPlayer on '" + object().name() + "' has no clip '" + std::string(clipName) + "' to play");
    return false;
  }
  // Clips may have been added from code since creation.
  sortKeys(clips[size_t(i)]);
  playing_ = i;
  time_ = clips[size_t(i)].speed < 0 ? clips[size_t(i)].length() : 0;
  resolveTracks();
  // A switched-off player keeps its pose until it is switched on again.
  if (isActiveAndEnabled()) apply();
  return true;
}

void ClipPlayer::stop() {
  playing_ = -1;
  time_ = 0;
  targets_.clear();
}

void ClipPlayer::resolveTracks() {
  targets_.clear();
  const AnimationClip& c = clips[size_t(playing_)];
  for (const auto& track : c.tracks) {
    SceneObject* at = &object();
    size_t start = 0;
    // Walks down one child name per round: "Arm/Hand" looks up "Arm" from 0 to 3, then "Hand" from
    // 4 to 8, and the next start of 9 ends the loop. An empty path never enters it and keeps the
    // object itself.
    while (at && start < track.path.size()) {
      size_t slash = track.path.find('/', start);
      if (slash == std::string::npos) slash = track.path.size();
      at = at->findChild(std::string_view(track.path).substr(start, slash - start));
      start = slash + 1;
    }
    if (!at)
      Log::warning("ClipPlayer on '" + object().name() + "': clip '" + c.name + "' names '" + track.path +
                   "', which is not below the object; that track is skipped");
    // Added even when null, because apply pairs targets with tracks by index.
    targets_.emplace_back(at);
  }
}

void ClipPlayer::onFrame() {
  if (!isPlaying()) return;
  // Clips may be replaced from code while one plays.
  if (size_t(playing_) >= clips.size()) return stop();
  const AnimationClip& c = clips[size_t(playing_)];
  const float length = c.length();
  time_ += time().delta * c.speed;
  bool ended = false;
  if (c.loop) {
    // With a length of 2, a time of 5 wraps to 1. fmod keeps the sign, so -0.5 stays negative and
    // the next line lifts it to 1.5. A length of 0 must not reach fmod, which would give NaN.
    time_ = length > 0 ? std::fmod(time_, length) : 0;
    if (time_ < 0) time_ += length;
  } else if (time_ >= length || time_ <= 0) {
    // Only the limit the clip is heading for ends it: one playing forwards that still stands at 0
    // goes on.
    ended = (c.speed > 0 && time_ >= length) || (c.speed < 0 && time_ <= 0);
    time_ = std::clamp(time_, 0.0f, length);
  }
  apply();
  // Cleared only after apply, which uses playing_ to find the clip and so writes the final pose.
  if (ended) playing_ = -1;
}

void ClipPlayer::apply() {
  const AnimationClip& c = clips[size_t(playing_)];
  for (size_t i = 0; i < c.tracks.size() && i < targets_.size(); ++i) {
    SceneObject* target = targets_[i].get();
    if (!target) continue;
    const TransformTrack& track = c.tracks[i];
    Transform& t = target->transform();
    if (!track.position.empty()) t.setLocalPosition(sampleVector(track.position, time_));
    if (!track.rotation.empty()) t.setLocalRotation(sampleRotation(track.rotation, time_));
    if (!track.scale.empty()) t.setLocalScale(sampleVector(track.scale, time_));
  }
}

}  // namespace qv
