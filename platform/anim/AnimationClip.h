#pragma once
// A clip of transform keyframes: tracks that move the player's object or one
// of its descendants (named by a path of child names) through local
// positions, rotations (Euler degrees) and scales over time. A track animates
// only the channels it has keys for, so a clip may swing one arm and leave
// the rest of the pose to others.
#include <string>
#include <vector>

#include "platform/runtime/Math.h"

namespace qv {

template <class T>
class Schema;

struct VectorKey {
  float time = 0;
  Vec3 value;
  static void describe(Schema<VectorKey>& s);
};

struct TransformTrack {
  std::string path;  // below the player's object, "Arm/Hand"; empty for the object itself
  std::vector<VectorKey> position;
  std::vector<VectorKey> rotation;  // Euler degrees
  std::vector<VectorKey> scale;
  static void describe(Schema<TransformTrack>& s);
};

struct AnimationClip {
  std::string name;
  bool loop = true;
  float speed = 1;  // playback speed: 2 plays twice as fast, 0 holds the pose, below 0 plays backwards
  std::vector<TransformTrack> tracks;

  // The time of the last key of any track (0 for a clip without keys).
  float length() const;
  static void describe(Schema<AnimationClip>& s);
};

// The value of a channel at time t: held before the first key and after the
// last, linear in between. Keys must be in time order (see sortKeys).
Vec3 sampleVector(const std::vector<VectorKey>& keys, float t);
// Rotation keys are Euler degrees turned along the shortest way between keys.
Quat sampleRotation(const std::vector<VectorKey>& keys, float t);
// Authored keys may come in any order; sampling needs them by time.
void sortKeys(AnimationClip& clip);

}  // namespace qv
