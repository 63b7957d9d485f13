#pragma once
// What the parts of a physics world share (internal): the Bullet objects,
// the entries and the queues of work between steps. Each part works on this
// state; PhysicsWorld puts them together.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace qv {

struct WorldState {
  WorldState(PhysicsWorld& world, Runtime& runtime, JobRunner* host);
  ~WorldState();

  uint32_t collisionMask(int layer) const { return layer >= 0 && layer < 32 ? masks[size_t(layer)] : 0; }

  PhysicsWorld& world;  // the facade the components know
  Runtime& runtime;
  std::unique_ptr<BulletWorld> bt;
  std::unique_ptr<ContactTracker> contacts;
  std::vector<std::unique_ptr<PhysicsEntry>> entries;
  std::vector<Collider*> waiting;  // enabled colliders without a place yet
  std::vector<PhysicsEntry*> dirty;
  std::array<uint32_t, 32> masks{};
  Vec3 gravity;
  float dampingStep = 0;  // the step the bodies' damping was computed for
  float sleepLinear = PhysicsWorld::kSleepLinear, sleepAngular = PhysicsWorld::kSleepAngular;
  uint64_t stepCount = 0;
  bool nestedBodies = false;    // some body is a descendant of another: write-back goes parents first
  uint64_t entriesVersion = 0;  // changes when an entry comes or goes
  PhysicsWorld::BuildCounts buildCounts;
};

}  // namespace qv
