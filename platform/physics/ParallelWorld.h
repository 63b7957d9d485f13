#pragma once
// A discrete dynamics world whose per-body passes of a step (damping and
// prediction, integration, bounding boxes) run on the worker pool. Each
// body's pass reads and writes only that body, so the results are those of
// one thread; the broadphase takes the new boxes in order on the calling
// thread. A body with continuous collision detection makes the passes
// sequential again: its sweeps add manifolds.
#include <vector>

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "platform/physics/WorkerPool.h"

namespace qv {

class ParallelWorld : public btDiscreteDynamicsWorld {
 public:
  ParallelWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* config, WorkerPool& pool);

  WorkerPool& pool() const { return pool_; }

  void updateAabbs() override;

  static constexpr int kParallelBodies = WorkerPool::kParallelFrom;
  static constexpr int kBodyGrain = 64;

 protected:
  void predictUnconstraintMotion(btScalar timeStep) override;
  void integrateTransforms(btScalar timeStep) override;
  void createPredictiveContacts(btScalar timeStep) override;

  bool sweepingBodies() const;  // some body has continuous collision detection
  // Whether the per-body passes may run in parallel this step.
  bool parallelBodies() const;

 private:
  struct Box {
    btVector3 min, max;
    bool update;
  };
  WorkerPool& pool_;
  std::vector<Box> boxes_;  // scratch of updateAabbs
};

}  // namespace qv
