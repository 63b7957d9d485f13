#pragma once
// The Bullet objects of one physics world, assembled with the engine's
// rules: layer filtering in the broadphase, averaged materials per collider,
// and the angular speed limit applied inside the step. Large steps share
// their work with the world's worker threads; a step computes the same on
// any number of them.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <limits>

#include "platform/physics/ParallelDispatcher.h"
#include "platform/physics/ParallelSolver.h"
#include "platform/physics/ParallelWorld.h"
#include "platform/physics/PoolScheduler.h"
#include "platform/physics/WorkerPool.h"

namespace qv {

// Skips pairs that layers keep apart, pairs where nothing could move or be
// reported (no dynamic body and no trigger), and a body's own triggers.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Gives each contact point the average friction and bounciness of the two
// colliders it joins (a body's compound has one material per child).
class MaterialDispatcher : public ParallelDispatcher {
 public:
  MaterialDispatcher(btCollisionConfiguration* config, WorkerPool& pool);

 private:
  static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
};

// Clamps each body's spin to its limit between solving and integrating, so
// the limit holds for the motion of the step itself.
class StepWorld : public ParallelWorld {
 public:
  using ParallelWorld::ParallelWorld;

  // A body of the world has this spin limit: no body slower than the lowest
  // limit ever given needs its own looked up.
  void noteSpinLimit(float limit) { spinFloor_ = std::min(spinFloor_, limit); }

 protected:
  void integrateTransforms(btScalar timeStep) override;

 private:
  float spinFloor_ = std::numeric_limits<float>::infinity();
};

struct BulletWorld {
  // `threads` counts the calling thread; 0 picks WorkerPool::automaticThreads().
  // With a host's runner the steps share their work through it instead.
  explicit BulletWorld(int threads, JobRunner* host = nullptr);
  WorkerPool pool;
  PoolScheduler& scheduler = PoolScheduler::installed();  // before the library's threaded classes
  btDefaultCollisionConfiguration config;
  MaterialDispatcher dispatcher{&config, pool};
  btDbvtBroadphase broadphase;
  ParallelSolver solver{pool};
  PairFilter filter;
  StepWorld world{&dispatcher, &broadphase, &solver, &config, pool};
};

}  // namespace qv
