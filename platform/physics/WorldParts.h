#pragma once
// The parts of a physics world put together (internal): its shared state and
// one class per seam, each reaching the others through this.
#include "platform/physics/WorldBuild.h"
#include "platform/physics/WorldJoints.h"
#include "platform/physics/WorldMembers.h"
#include "platform/physics/WorldMove.h"
#include "platform/physics/WorldState.h"
#include "platform/physics/WorldSync.h"

namespace qv {

struct WorldParts {
  WorldParts(PhysicsWorld& world, Runtime& runtime, JobRunner* host) : state(world, runtime, host) {}
  WorldParts(const WorldParts&) = delete;
  WorldParts& operator=(const WorldParts&) = delete;

  WorldState state;
  WorldMembers members{*this};
  WorldBuild builder{*this};
  WorldSync sync{*this};
  WorldMove mover{*this};
  WorldJoints joints{*this};
};

}  // namespace qv
