#pragma once
// The contact solver of the physics world. Groups of bodies with fewer than
// batchingFrom() contact manifolds are solved exactly as by the sequential
// impulse solver, their bodies converted and written back on the worker pool.
// A larger group is cut into batches of constraints that share no moving
// body, ordered in phases; the batches of a phase are solved on the pool.
//
// Batching is off by default: on the benchmark's piles it made one thread
// 1.3 to 1.7 times slower than the sequential solver, and four threads on a
// shared machine gained nothing over solving in order (docs/benchmarks.md).
// A thread count cannot choose it, since it changes the results.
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

  // Groups with at least this many manifolds are batched (at least the
  // library's minimum, 250); for every world of the process.
  static void setBatchingFrom(int manifolds);
  static int batchingFrom() { return batchingFrom_; }

 protected:
  btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;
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
  // False when the sequential conversion is needed after all (nothing is
  // changed then but solver bodies, made in the order it would make them).
  bool convertInOrder(btPersistentManifold** manifolds, int numManifolds, const btContactSolverInfo& info);
  void warmStart(btSolverConstraint& c, const btContactSolverInfo& info);
  // `asSequential`: skip manifolds between unmoving sides, and give up on
  // rolling friction, as the sequential pass would.
  bool allocateContacts(btPersistentManifold** manifolds, int numManifolds, const btContactSolverInfo& info,
                        bool asSequential);
  void storeInBatchOrder();


  static int batchingFrom_;
  WorkerPool& pool_;
  btConstraintArray contactsInOrder_, frictionsInOrder_;  // scratch of storeInBatchOrder
  btAlignedObjectArray<int> rollingInOrder_;
  std::vector<btScalar> residuals_;    // per batch of the current phase
  const btContactSolverInfo* setupInfo_ = nullptr;  // while contacts are set up
  int jointIteration_ = 0;             // while joints are solved
};

}  // namespace qv
