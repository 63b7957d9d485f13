#pragma once
// The contact solver of the physics world. Groups of bodies with fewer than
// Bullet's batching minimum of contact manifolds (every group of a typical
// level) are solved exactly as by the sequential impulse solver. A larger
// group is cut into batches of constraints that share no moving body,
// ordered in phases; the batches of a phase are solved on the worker pool.
//
// The batches depend only on where the bodies are, never on the thread
// count, and batches of one phase touch disjoint bodies, so one thread and
// eight compute the same step bit for bit.
#include <vector>

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolverMt.h>

namespace qv {

class WorkerPool;

class ParallelSolver : public btSequentialImpulseConstraintSolverMt {
 public:
  explicit ParallelSolver(WorkerPool& pool);

 protected:
  void convertBodies(btCollisionObject** bodies, int numBodies, const btContactSolverInfo& info) override;
  void convertContacts(btPersistentManifold** manifolds, int numManifolds, const btContactSolverInfo& info) override;
  btScalar resolveAllJointConstraints(int iteration) override;
  btScalar resolveAllContactConstraints() override;
  btScalar resolveAllContactFrictionConstraints() override;
  btScalar resolveAllContactConstraintsInterleaved() override;
  btScalar resolveAllRollingFrictionConstraints() override;
  void solveGroupCacheFriendlySplitImpulseIterations(btCollisionObject** bodies, int numBodies,
                                                     btPersistentManifold** manifolds, int numManifolds,
                                                     btTypedConstraint** constraints, int numConstraints,
                                                     const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;
  btScalar solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies, const btContactSolverInfo& info) override;

 private:
  using BatchFn = btScalar (ParallelSolver::*)(const btAlignedObjectArray<int>& indices, int begin, int end);
  // Runs `fn` over every batch, phase after phase; the residual is summed in
  // batch order.
  btScalar overPhases(const btBatchedConstraints& batches, BatchFn fn);
  btScalar rollingFrictionBatch(const btAlignedObjectArray<int>& indices, int begin, int end);
  btScalar setupBatch(const btAlignedObjectArray<int>& indices, int begin, int end);
  btScalar jointBatch(const btAlignedObjectArray<int>& indices, int begin, int end);
  void allocateContacts(btPersistentManifold** manifolds, int numManifolds, const btContactSolverInfo& info);
  void storeInBatchOrder();


  WorkerPool& pool_;
  btConstraintArray contactsInOrder_, frictionsInOrder_;  // scratch of storeInBatchOrder
  btAlignedObjectArray<int> rollingInOrder_;
  std::vector<btScalar> residuals_;    // per batch of the current phase
  const btContactSolverInfo* setupInfo_ = nullptr;  // while contacts are set up
  int jointIteration_ = 0;             // while joints are solved
};

}  // namespace qv
