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

namespace qv {

struct BulletWorld;
struct PhysicsEntry;
struct JointLink;
struct WorldParts;
class ContactTracker;
class SixDofJoint;
class CharacterMover;

class PhysicsWorld final : public RuntimeSystem {
 public:
  // Reached as `runtime.system<PhysicsWorld>()`: made on first use, it goes with the runtime.
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Runtime& runtime() const;
  Vec3 gravity() const;
  void setGravity(Vec3 g);
  // Bit j of mask i: layer i collides with layer j. A pair collides when
  // each of its layers accepts the other.
  bool layersCollide(int a, int b) const;
  void setLayersCollide(int a, int b, bool collide);
  uint32_t collisionMask(int layer) const;

  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();
  // A body whose speeds stay below these for two seconds falls asleep.
  static constexpr float kSleepLinear = 0.1f;   // metres per second
  static constexpr float kSleepAngular = 0.1f;  // radians per second
  float sleepLinear() const;
  float sleepAngular() const;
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

  uint64_t stepCount() const;
  int bodyCount() const;

  // What building the world's shapes has cost so far, for tests and benchmarks:
  // a collider that comes under another body is moved between the two bodies'
  // shapes, so it shows as a move, not as builds and shapes made.
  struct BuildCounts {
    uint64_t entryBuilds = 0;     // bodies, statics, triggers and movers (re)built whole
    uint64_t shapesMade = 0;      // collider shapes made
    uint64_t collidersMoved = 0;  // colliders moved from one body's shape to another's
  };
  const BuildCounts& buildCounts() const;

  void onPhysicsStep(float step) override;
  void onComponentDestroyed(Component& c) override;

 private:
  friend class Runtime;
  friend class Collider;
  friend class RigidBody;
  friend class SixDofJoint;
  friend class CharacterMover;

  explicit PhysicsWorld(Runtime& runtime);

  // What the components ask of their world; the parts do the work.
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
  void prepareQuery();
  BulletWorld& bullet() const;

  std::unique_ptr<WorldParts> parts_;
  std::vector<Collider*> queryHits_;
};

}  // namespace qv
