/*
 * Samples keyframe channels and puts their keys in the order that sampling needs. After sortKeys
 * has ordered each channel by time, length can read the last key of every channel, and
 * sampleVector and sampleRotation can search a channel through spanAt, which picks the keys around
 * a time and the blend factor between them.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

#include "platform/schema/Schema.h"

namespace qv {

void VectorKey::describe(Schema<VectorKey>& s) { s.field("time", &VectorKey::time).field("value", &VectorKey::value); }

void TransformTrack::describe(Schema<TransformTrack>& s) {
  s.field("path", &TransformTrack::path)
      .field("position", &TransformTrack::position)
      .field("rotation", &TransformTrack::rotation)
      .field("scale", &TransformTrack::scale);
}

void AnimationClip::describe(Schema<AnimationClip>& s) {
  s.field("name", &AnimationClip::name)
      .field("loop", &AnimationClip::loop)
      .field("speed", &AnimationClip::speed)
      .field("tracks", &AnimationClip::tracks);
}

float AnimationClip::length() const {
  float end = 0;
  for (const auto& track : tracks)
    for (const auto* keys : {&track.position, &track.rotation, &track.scale})
      if (!keys->empty()) end = std::max(end, keys->back().time);
  return end;
}

namespace {

// The keys around t and how far t lies between them (0 at the first, 1 at the second).
struct Span {
  const VectorKey* a;
  const VectorKey* b;
  float f;
};

Span spanAt(const std::vector<VectorKey>& keys, float t) {
  if (t <= keys.front().time) return {&keys.front(), &keys.front(), 0};
  if (t >= keys.back().time) return {&keys.back(), &keys.back(), 0};
  // Both ends are handled above, so the first key later than t exists and has a key before it.
  // Keys at 0, 1 and 3 with t at 1.5 give the pair 1 and 3 and a factor of 0.5 / 2 = 0.25.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const VectorKey& k) { return v < k.time; });
  const VectorKey& b = *next;
  const VectorKey& a = *(next - 1);
  const float gap = b.time - a.time;
  return {&a, &b, gap > 0 ? (t - a.time) / gap : 1.0f};
}

}  // namespace

Vec3 sampleVector(const std::vector<VectorKey>& keys, float t) {
  if (keys.empty()) return {};
  Span s = spanAt(keys, t);
  return lerp(s.a->value, s.b->value, s.f);
}

Quat sampleRotation(const std::vector<VectorKey>& keys, float t) {
  if (keys.empty()) return {};
  Span s = spanAt(keys, t);
  if (s.a == s.b) return Quat::fromEuler(s.a->value);
  return slerp(Quat::fromEuler(s.a->value), Quat::fromEuler(s.b->value), s.f);
}

// The sort is stable, so keys that share a time keep their authored order.
void sortKeys(AnimationClip& clip) {
  auto byTime = [](const VectorKey& a, const VectorKey& b) { return a.time < b.time; };
  for (auto& track : clip.tracks)
    for (auto* keys : {&track.position, &track.rotation, &track.scale}) std::stable_sort(keys->begin(), keys->end(), byTime);
}

}  // namespace qv
