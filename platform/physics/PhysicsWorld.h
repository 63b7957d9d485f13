#pragma once
// The physics world of a runtime: a Bullet discrete dynamics world stepped
// once per runtime physics step with exactly that step (one internal step, no
// interpolation), so runs are deterministic. Layers filter pairs by the
// project's collision matrix. After each step the world writes dynamic
// bodies back to their transforms and reports contacts and overlaps.
//
// Components join the world when enabled and leave it when disabled. Moving
// a transform moves its collider or body at the next step or query.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/physics/JobRunner.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/runtime/Runtime.h"

class btCollisionShape;

namespace qv {

struct BulletWorld;
struct PhysicsEntry;
enum class EntryKind : uint8_t;
struct JointLink;
class ContactTracker;
class SixDofJoint;
class CharacterMover;

class PhysicsWorld final : public RuntimeSystem {
 public:
  // Reached as `runtime.system<PhysicsWorld>()`: made on first use, it goes with the runtime.
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Runtime& runtime() const { return runtime_; }
  Vec3 gravity() const { return gravity_; }
  void setGravity(Vec3 g);
  // Bit j of mask i: layer i collides with layer j. A pair collides when
  // each of its layers accepts the other.
  bool layersCollide(int a, int b) const;
  void setLayersCollide(int a, int b, bool collide);
  uint32_t collisionMask(int layer) const { return layer >= 0 && layer < 32 ? masks_[size_t(layer)] : 0; }

  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();
  // A body whose speeds stay below these for two seconds falls asleep.
  static constexpr float kSleepLinear = 0.1f;   // metres per second
  static constexpr float kSleepAngular = 0.1f;  // radians per second
  float sleepLinear() const { return sleepLinear_; }
  float sleepAngular() const { return sleepAngular_; }
  // Other thresholds for every body, now and later; negative ones are refused.
  void setSleepThresholds(float linear, float angular);
  // Threads a large step shares its work with, this one included.
  int threads() const;
  // Worlds made from now on share their large steps through a host game's
  // threads (which must outlive them) instead of workers of their own;
  // nullptr goes back to their own. physics.threads is ignored meanwhile.
  static void useJobRunner(JobRunner* runner);
  // What Bullet's per-step velocity factor must be for a drag: (1 - d)^step = 1 / (1 + drag × step).
  static float dampingFor(float drag, float step);

  // The nearest collider on `layerMask` hit by the ray, if any.
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = kUnlimited,
                                    uint32_t layerMask = kAllLayers, bool includeTriggers = true);
  // Every hit along the ray, nearest first.
  std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = kUnlimited,
                                     uint32_t layerMask = kAllLayers, bool includeTriggers = true);
  // Colliders on `layerMask` that touch or overlap the volume, each once, in
  // the order they joined the world.
  std::vector<Collider*> overlapSphere(Vec3 center, float radius, uint32_t layerMask = kAllLayers,
                                       bool includeTriggers = true);
  std::vector<Collider*> overlapBox(Vec3 center, Vec3 halfExtents, Quat rotation = {},
                                    uint32_t layerMask = kAllLayers, bool includeTriggers = true);
  // The same into a caller's array without allocating; returns how many were
  // written (at most `capacity`).
  int overlapSphereInto(Vec3 center, float radius, Collider** out, int capacity, uint32_t layerMask = kAllLayers,
                        bool includeTriggers = true);
  int overlapBoxInto(Vec3 center, Vec3 halfExtents, Quat rotation, Collider** out, int capacity,
                     uint32_t layerMask = kAllLayers, bool includeTriggers = true);

  // Queries see the transforms as of the first query in a frame or step;
  // this pushes later moves at once.
  void syncTransforms();

  uint64_t stepCount() const { return stepCount_; }
  int bodyCount() const;

  // What building the world's shapes has cost so far, for tests and benchmarks:
  // a collider that comes under another body is moved between the two bodies'
  // shapes, so it shows as a move, not as builds and shapes made.
  struct BuildCounts {
    uint64_t entryBuilds = 0;     // bodies, statics, triggers and movers (re)built whole
    uint64_t shapesMade = 0;      // collider shapes made
    uint64_t collidersMoved = 0;  // colliders moved from one body's shape to another's
  };
  const BuildCounts& buildCounts() const { return buildCounts_; }

  void onPhysicsStep(float step) override;
  void onComponentDestroyed(Component& c) override;

 private:
  friend class Runtime;
  friend class Collider;
  friend class RigidBody;
  friend class SixDofJoint;
  friend class CharacterMover;

  explicit PhysicsWorld(Runtime& runtime);

  // ---- membership (WorldMembers.cpp) ----
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void reshape(Collider& c);
  void addBody(RigidBody& rb);
  void removeBody(RigidBody& rb);
  void bodyChanged(RigidBody& rb, bool reAdd);
  void addJoint(SixDofJoint& j);
  void removeJoint(SixDofJoint& j);
  void jointChanged(SixDofJoint& j, bool framesOnly);
  JointLink* linkOf(const SixDofJoint& j) const;
  void detach(Collider& c);
  void rehomeUnder(SceneObject& root);
  void markDirty(PhysicsEntry& e);
  PhysicsEntry& newEntry(EntryKind kind, SceneObject& owner);
  void deleteEntry(PhysicsEntry& e);
  void dropJointsOf(PhysicsEntry& e);

  // ---- a collider changing bodies (WorldMove.cpp) ----
  void moveCollider(Collider& c);
  std::unique_ptr<btCollisionShape> takeOutOfBody(Collider& c, PhysicsEntry& from);
  void putIntoBody(Collider& c, PhysicsEntry& to, std::unique_ptr<btCollisionShape> shape);
  void refit(PhysicsEntry& e);
  void fitCompound(PhysicsEntry& e);

  // ---- building (WorldBuild.cpp) ----
  void applyStructure();
  void place(Collider& c);
  void build(PhysicsEntry& e);
  void compact(PhysicsEntry& e);
  void buildShape(PhysicsEntry& e);
  Vec3 frameOffsetOf(const PhysicsEntry& e, const std::vector<float>& volumes, Vec3 ownerScale) const;
  void makeObject(PhysicsEntry& e);
  void setFilterAndMaterial(PhysicsEntry& e);
  void configureBody(PhysicsEntry& e);
  void addToBullet(PhysicsEntry& e);
  void removeFromBullet(PhysicsEntry& e);
  void buildJoint(JointLink& link);
  void setJointFrames(JointLink& link);
  void wakeAround(PhysicsEntry& e);

  // ---- transforms (WorldSync.cpp) ----
  void prepare(bool forStep);
  void detectChanges();
  static bool changed(const PhysicsEntry& e);
  static std::pair<Vec3, Quat> placeInOwner(const Collider& c, const Transform& owner);
  void applyChanges(PhysicsEntry& e, std::vector<Collider*>& moved);
  static bool stillBelongs(const PhysicsEntry& e, Collider& c);
  struct Pose {
    Vec3 position;
    Quat rotation;
  };
  void pushPoses(bool forStep);
  static bool needsPush(PhysicsEntry& e, bool forStep);
  void pushPose(PhysicsEntry& e, bool forStep);
  void teleport(PhysicsEntry& e, Vec3 pos, Quat rot);
  void pullPoses();
  static bool pullsPose(const PhysicsEntry& e);
  static Pose poseOf(const PhysicsEntry& e);
  static void writePose(PhysicsEntry& e, const Pose& pose);
  bool sharedBodyObjects();
  void refreshDamping();
  void prepareQuery();

  Runtime& runtime_;
  std::unique_ptr<BulletWorld> bt_;
  std::unique_ptr<ContactTracker> contacts_;
  std::vector<std::unique_ptr<PhysicsEntry>> entries_;
  std::vector<Collider*> waiting_;  // enabled colliders without a place yet
  std::vector<PhysicsEntry*> dirty_;
  std::vector<std::unique_ptr<JointLink>> joints_;
  std::array<uint32_t, 32> masks_{};
  Vec3 gravity_;
  uint32_t nextColliderId_ = 1;
  float dampingStep_ = 0;  // the step the bodies' damping was computed for
  float sleepLinear_ = kSleepLinear, sleepAngular_ = kSleepAngular;
  uint64_t stepCount_ = 0;
  uint64_t syncedFrame_ = ~0ull, syncedStep_ = ~0ull;
  bool boxesStale_ = false;  // bodies moved by a step since their broadphase boxes were updated
  bool nestedBodies_ = false;  // some body is a descendant of another: write-back goes parents first
  std::vector<PhysicsEntry*> writes_;
  std::vector<Pose> poses_;       // of writes_, worked out in parallel
  std::vector<uint8_t> pushes_;   // per entry: a push to make, found in parallel
  std::vector<uint8_t> changes_;  // per entry: a change to look at, found in parallel
  uint64_t entriesVersion_ = 0;   // changes when an entry comes or goes
  uint64_t sharedCheckedAt_ = ~0ull;
  bool sharedBodyObjects_ = false;
  std::vector<Collider*> queryHits_;
  std::vector<float> volumes_;  // of the colliders of the shape being built
  std::vector<Collider*> moved_;  // colliders found under another body, kept to reuse its memory
  BuildCounts buildCounts_;
};

}  // namespace qv
