#pragma once
// The library's multithreaded world: the per-body passes of a step (damping
// and prediction, integration) on the worker pool through the library's
// scheduler (see PoolScheduler), and the bounding boxes in parallel too, with
// the broadphase taking them in order on the calling thread. The islands are
// handed to the solver as the sequential world hands them (see
// solveConstraints). Each body's pass reads and writes only that body, so
// the results are those of one thread. A body with continuous collision
// detection, or speculative restitution, makes the passes sequential again:
// its sweeps read other bodies and add manifolds.
#include <vector>

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorldMt.h>

#include "platform/physics/WorkerPool.h"

namespace qv {

class ParallelWorld : public btDiscreteDynamicsWorldMt {
 public:
  // `solver` solves every group of islands; a group large enough for
  // batches runs its loops on the pool.
  ParallelWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* config, WorkerPool& pool);

  WorkerPool& pool() const { return pool_; }

  // Called in each step once the solver is done, before integration: what
  // reads the contact manifolds finds them as the step leaves them, while
  // the solver's last pass over them is still in the cache.
  using SolvedHook = void (*)(void* ctx);
  void setSolvedHook(SolvedHook hook, void* ctx) {
    solved_ = hook;
    solvedCtx_ = ctx;
  }

  void updateAabbs() override;
  // Steps with the library's loops on this world's pool.
  int stepSimulation(btScalar timeStep, int maxSubSteps, btScalar fixedTimeStep) override;

  static constexpr int kParallelBodies = WorkerPool::kParallelFrom;
  static constexpr int kBodyGrain = 64;

 protected:
  void predictUnconstraintMotion(btScalar timeStep) override;
  void integrateTransforms(btScalar timeStep) override;
  void createPredictiveContacts(btScalar timeStep) override;
  void solveConstraints(btContactSolverInfo& info) override;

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
  SolvedHook solved_ = nullptr;
  void* solvedCtx_ = nullptr;
};

}  // namespace qv
