#pragma once
// Value types shared by the physics components, the world's queries and the
// contact hooks of every component.
#include <cstdint>
#include <span>

#include "platform/runtime/Math.h"

namespace qv {

class Collider;
class RigidBody;
class SceneObject;

// One bit per layer; queries and masks use the layer indices of the project.
constexpr uint32_t kAllLayers = 0xffffffffu;
constexpr uint32_t layerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

// How a force or torque changes the body: over the next step (Force, or
// Acceleration ignoring the mass) or at once (Impulse, or VelocityChange
// ignoring the mass).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// World axes along which a body may not move or about which it may not turn.
enum class AxisLocks : uint32_t {
  None = 0,
  PositionX = 1u << 0,
  PositionY = 1u << 1,
  PositionZ = 1u << 2,
  RotationX = 1u << 3,
  RotationY = 1u << 4,
  RotationZ = 1u << 5,
  Position = 7u,
  Rotation = 7u << 3,
  All = 63u,
};
constexpr AxisLocks operator|(AxisLocks a, AxisLocks b) { return AxisLocks(uint32_t(a) | uint32_t(b)); }
constexpr AxisLocks operator&(AxisLocks a, AxisLocks b) { return AxisLocks(uint32_t(a) & uint32_t(b)); }
constexpr bool hasLock(AxisLocks set, AxisLocks bit) { return (uint32_t(set) & uint32_t(bit)) != 0; }
// 1 on the free axes, 0 on the locked ones.
constexpr Vec3 linearFactor(AxisLocks l) {
  return {hasLock(l, AxisLocks::PositionX) ? 0.0f : 1.0f, hasLock(l, AxisLocks::PositionY) ? 0.0f : 1.0f,
          hasLock(l, AxisLocks::PositionZ) ? 0.0f : 1.0f};
}
constexpr Vec3 angularFactor(AxisLocks l) {
  return {hasLock(l, AxisLocks::RotationX) ? 0.0f : 1.0f, hasLock(l, AxisLocks::RotationY) ? 0.0f : 1.0f,
          hasLock(l, AxisLocks::RotationZ) ? 0.0f : 1.0f};
}

// Where a character mover touched something during its last move.
enum class MoveFlags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr MoveFlags operator|(MoveFlags a, MoveFlags b) { return MoveFlags(uint32_t(a) | uint32_t(b)); }
constexpr bool hasFlag(MoveFlags set, MoveFlags bit) { return (uint32_t(set) & uint32_t(bit)) != 0; }

// An axis-aligned box in world space.
struct Bounds {
  Vec3 center;
  Vec3 extents;  // half the size
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  bool contains(Vec3 p) const;
  bool intersects(const Bounds& o) const;
};

struct ContactPoint {
  Vec3 point;         // world position, midway between the two surfaces
  Vec3 normal;        // points from the other collider towards this one
  float separation;   // negative while the surfaces overlap
};

// What a contact hook receives, always from the receiver's side: `collider`,
// `rigidBody` and `object` describe the other side.
struct Contact {
  Collider* collider = nullptr;       // the other collider
  RigidBody* rigidBody = nullptr;     // the body it moves with; null for a static collider
  SceneObject* object = nullptr;      // the object hit: the other body's object, else the collider's
  Collider* thisCollider = nullptr;   // the receiver's collider in this pair
  std::span<const ContactPoint> points;  // valid during the call; empty for an ending contact
  Vec3 relativeVelocity;              // other body's velocity minus this one's, before the step
  Vec3 impulse;                       // total impulse the step applied to this side
};

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  RigidBody* rigidBody = nullptr;  // the body the collider moves with, if any
};

}  // namespace qv
