#pragma once
// Transforms and the physics world meeting before and after a step (internal).
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/runtime/Math.h"

namespace qv {

struct WorldParts;
struct WorldState;
struct PhysicsEntry;
class Collider;
class Transform;

class WorldSync {
 public:
  explicit WorldSync(WorldParts& parts);

  void prepare(bool forStep);
  void prepareQuery();
  // After a step: the bodies' boxes date from its start.
  void stepped() { boxesStale_ = true; }
  void pullPoses();
  void teleport(PhysicsEntry& e, Vec3 pos, Quat rot);
  // Where a child collider sits in its body's frame.
  static std::pair<Vec3, Quat> placeInOwner(const Collider& c, const Transform& owner);
  // An entry that goes is no longer written back.
  void forget(PhysicsEntry& e);

 private:
  struct Pose {
    Vec3 position;
    Quat rotation;
  };
  void detectChanges();
  static bool changed(const PhysicsEntry& e);
  void applyChanges(PhysicsEntry& e, std::vector<Collider*>& moved);
  static bool stillBelongs(const PhysicsEntry& e, Collider& c);
  void pushPoses(bool forStep);
  static bool needsPush(PhysicsEntry& e, bool forStep);
  void pushPose(PhysicsEntry& e, bool forStep);
  static bool pullsPose(const PhysicsEntry& e);
  static Pose poseOf(const PhysicsEntry& e);
  static void writePose(PhysicsEntry& e, const Pose& pose);
  bool sharedBodyObjects();

  WorldParts& w_;
  WorldState& s_;
  uint64_t syncedFrame_ = ~0ull, syncedStep_ = ~0ull;
  bool boxesStale_ = false;  // bodies moved by a step since their broadphase boxes were updated
  std::vector<PhysicsEntry*> writes_;
  std::vector<Pose> poses_;       // of writes_, worked out in parallel
  std::vector<uint8_t> pushes_;   // per entry: a push to make, found in parallel
  std::vector<uint8_t> changes_;  // per entry: a change to look at, found in parallel
  uint64_t sharedCheckedAt_ = ~0ull;
  bool sharedBodyObjects_ = false;
  std::vector<const SceneObject*> owners_;  // scratch of sharedBodyObjects
  std::vector<Collider*> moved_;  // colliders found under another body, kept to reuse its memory
};

}  // namespace qv
