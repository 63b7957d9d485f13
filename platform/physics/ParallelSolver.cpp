#include "platform/physics/ParallelSolver.h"

#include <algorithm>
#include <limits>

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "platform/physics/PoolScheduler.h"
#include "platform/physics/WorkerPool.h"

namespace qv {
namespace {

// Bodies per part when a large group's bodies are converted or written back.
constexpr int kBodyGrain = 64;
constexpr int kParallelBodies = WorkerPool::kParallelFrom;

}  // namespace

ParallelSolver::ParallelSolver(WorkerPool& pool) : pool_(pool) {
  // Batching asks the library's task scheduler for a thread count (only to
  // size parts it never runs in parallel here).
  PoolScheduler::installed();
  // Small batches keep every thread busy in a phase; they split a phase's
  // independent batches further and change nothing that is computed.
  s_minBatchSize = 10;
  s_maxBatchSize = 20;
}

int ParallelSolver::batchingFrom_ = std::numeric_limits<int>::max();

void ParallelSolver::setBatchingFrom(int manifolds) { batchingFrom_ = std::max(manifolds, s_minimumContactManifoldsForBatching); }

btScalar ParallelSolver::solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                                      int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                                      const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
  if (numManifolds >= batchingFrom_)
    return btSequentialImpulseConstraintSolverMt::solveGroupCacheFriendlySetup(bodies, numBodies, manifolds, numManifolds,
                                                                             constraints, numConstraints, info, debugDrawer);
  // The library's setup without batches: the sequential solver's.
  m_numFrictionDirections = (info.m_solverMode & SOLVER_USE_2_FRICTION_DIRECTIONS) ? 2 : 1;
  m_useBatching = false;
  return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(bodies, numBodies, manifolds, numManifolds,
                                                                           constraints, numConstraints, info, debugDrawer);
}

btScalar ParallelSolver::overPhases(const btBatchedConstraints& bc, BatchFn fn) {
  btScalar total = 0;
  for (int ii = 0; ii < bc.m_phases.size(); ++ii) {
    const btBatchedConstraints::Range& phase = bc.m_phases[bc.m_phaseOrder[ii]];
    const int count = phase.end - phase.begin;
    residuals_.resize(size_t(count));
    pool_.forEach(count, 1, [&](int begin, int end) {
      for (int i = begin; i < end; ++i) {
        const btBatchedConstraints::Range& batch = bc.m_batches[phase.begin + i];
        residuals_[size_t(i)] = (this->*fn)(bc.m_constraintIndices, batch.begin, batch.end);
      }
    });
    for (int i = 0; i < count; ++i) total += residuals_[size_t(i)];
  }
  return total;
}

void ParallelSolver::convertBodies(btCollisionObject** bodies, int numBodies, const btContactSolverInfo& info) {
  if (numBodies < kParallelBodies) {
    btSequentialImpulseConstraintSolverMt::convertBodies(bodies, numBodies, info);
    return;
  }
  // As the library does it, with the bodies in parts.
  m_kinematicBodyUniqueIdToSolverBodyTable.resize(0);
  m_tmpSolverBodyPool.resizeNoInitialize(numBodies + 1);
  m_fixedBodyId = numBodies;
  initSolverBody(&m_tmpSolverBodyPool[m_fixedBodyId], nullptr, info.m_timeStep);
  pool_.forEach(numBodies, kBodyGrain, [&](int begin, int end) { internalConvertBodies(bodies, begin, end, info); });
}

// The library's conversion of a batched group, with the work of each phase
// on the pool.
void ParallelSolver::convertContacts(btPersistentManifold** manifolds, int numManifolds, const btContactSolverInfo& info) {
  if (!m_useBatching) {
    if (pool_.threads() == 1 || numManifolds < kParallelBodies || !convertInOrder(manifolds, numManifolds, info))
      btSequentialImpulseConstraintSolver::convertContacts(manifolds, numManifolds, info);
    return;
  }
  if (numManifolds <= 0) return;
  if (m_fixedBodyId < 0) {
    m_fixedBodyId = m_tmpSolverBodyPool.size();
    initSolverBody(&m_tmpSolverBodyPool.expandNonInitializing(), nullptr, info.m_timeStep);
  }
  allocateContacts(manifolds, numManifolds, info, false);
  setupBatchedContactConstraints();
  storeInBatchOrder();
  setupInfo_ = &info;
  overPhases(m_batchedContactConstraints, &ParallelSolver::setupBatch);
  setupInfo_ = nullptr;
}

// The sequential solver's conversion, shared with the pool. Its pass over
// the manifolds appends each touching point's contact and friction rows in
// order; here the rows get those places first and are then set up side by
// side, each from its own point and the bodies' velocities before the step
// (which no setup changes). The one thing a setup adds to the bodies, the
// warm start of its contact, is applied afterwards on this thread, row after
// row, as the sequential pass adds it. So the rows and the bodies are those
// of the sequential pass on any number of threads. Rolling friction, which
// the sequential pass gives to the first point of a manifold only, and two
// friction directions are left to it; the module uses neither.
bool ParallelSolver::convertInOrder(btPersistentManifold** manifolds, int numManifolds, const btContactSolverInfo& info) {
  if (m_numFrictionDirections != 1) return false;
  if (m_fixedBodyId < 0) {
    m_fixedBodyId = m_tmpSolverBodyPool.size();
    initSolverBody(&m_tmpSolverBodyPool.expandNonInitializing(), nullptr, info.m_timeStep);
  }
  if (!allocateContacts(manifolds, numManifolds, info, true)) return false;
  btContactSolverInfo cold = info;
  cold.m_solverMode &= ~SOLVER_USE_WARMSTARTING;
  const int contacts = m_tmpSolverContactConstraintPool.size();
  pool_.forEach(contacts, 128, [&](int begin, int end) {
    for (int i = begin; i < end; ++i) internalSetupContactConstraints(i, cold);
  });
  if (info.m_solverMode & SOLVER_USE_WARMSTARTING)
    for (int i = 0; i < contacts; ++i) warmStart(m_tmpSolverContactConstraintPool[i], info);
  return true;
}

// What the library's contact setup does with warm starting on.
void ParallelSolver::warmStart(btSolverConstraint& c, const btContactSolverInfo& info) {
  btSolverBody& a = m_tmpSolverBodyPool[c.m_solverBodyIdA];
  btSolverBody& b = m_tmpSolverBodyPool[c.m_solverBodyIdB];
  const btManifoldPoint& cp = *static_cast<const btManifoldPoint*>(c.m_originalContactPoint);
  c.m_appliedImpulse = cp.m_appliedImpulse * info.m_warmstartingFactor;
  if (a.m_originalBody) a.internalApplyImpulse(c.m_contactNormal1 * a.internalGetInvMass(), c.m_angularComponentA, c.m_appliedImpulse);
  if (b.m_originalBody)
    b.internalApplyImpulse(-c.m_contactNormal2 * b.internalGetInvMass(), -c.m_angularComponentB, -(btScalar)c.m_appliedImpulse);
}

// The library's allocation of the group's contact constraints, with the
// manifolds read in parallel into an array kept from step to step. Reading a
// manifold can give a kinematic body its solver body, and the library's lock
// for that is empty in a build without threads: those bodies get theirs
// first, here, in the order the library's sequential pass gives them.
bool ParallelSolver::allocateContacts(btPersistentManifold** manifolds, int numManifolds, const btContactSolverInfo& info,
                                      bool asSequential) {
  for (int i = 0; i < numManifolds; ++i)
    for (const btCollisionObject* o : {manifolds[i]->getBody0(), manifolds[i]->getBody1()})
      if (o->isKinematicObject() || (!o->isStaticObject() && o->getCompanionId() < 0))
        getOrInitSolverBodyThreadsafe(*const_cast<btCollisionObject*>(o), info.m_timeStep);
  btAlignedObjectArray<btContactManifoldCachedInfo>& cached = m_manifoldCachedInfoArray;
  // The library's arrays grow to the exact size; a growing pile would
  // allocate almost every step.
  if (cached.capacity() < numManifolds) cached.reserve(numManifolds + numManifolds / 4);
  cached.resizeNoInitialize(numManifolds);
  pool_.forEach(numManifolds, 128, [&](int begin, int end) {
    internalCollectContactManifoldCachedInfo(&cached[begin], manifolds + begin, end - begin, info);
    if (!asSequential) return;
    // The sequential pass skips a manifold whose two sides cannot move.
    for (int i = begin; i < end; ++i)
      if (m_tmpSolverBodyPool[cached[i].solverBodyIds[0]].m_invMass.fuzzyZero() &&
          m_tmpSolverBodyPool[cached[i].solverBodyIds[1]].m_invMass.fuzzyZero())
        cached[i].numTouchingContacts = 0;
  });
  int contacts = 0, rolling = 0;
  for (int i = 0; i < numManifolds; ++i) {
    cached[i].contactIndex = contacts;
    cached[i].rollingFrictionIndex = rolling;
    contacts += cached[i].numTouchingContacts;
    for (int k = 0; k < cached[i].numTouchingContacts; ++k) rolling += cached[i].contactHasRollingFriction[k] ? 3 : 0;
  }
  if (asSequential && rolling > 0) return false;
  if (m_tmpSolverContactConstraintPool.capacity() < contacts) {
    const int spare = contacts / 4;  // so the next steps need not grow them again
    m_tmpSolverContactConstraintPool.reserve(contacts + spare);
    m_rollingFrictionIndexTable.reserve(contacts + spare);
    m_tmpSolverContactFrictionConstraintPool.reserve((contacts + spare) * m_numFrictionDirections);
    m_tmpSolverContactRollingFrictionConstraintPool.reserve(rolling + spare);
  }
  m_tmpSolverContactConstraintPool.resizeNoInitialize(contacts);
  m_rollingFrictionIndexTable.resizeNoInitialize(contacts);
  m_tmpSolverContactFrictionConstraintPool.resizeNoInitialize(contacts * m_numFrictionDirections);
  m_tmpSolverContactRollingFrictionConstraintPool.resizeNoInitialize(rolling);
  pool_.forEach(numManifolds, 128, [&](int begin, int end) { internalAllocContactConstraints(&cached[begin], end - begin); });
  return true;
}

// The batches visit the constraints in an order of their own, by index; the
// constraints are moved to that order so each batch reads a run of memory
// and batches running side by side write apart. The visits stay the same.
void ParallelSolver::storeInBatchOrder() {
  btBatchedConstraints& bc = m_batchedContactConstraints;
  const int count = m_tmpSolverContactConstraintPool.size();
  const int directions = m_numFrictionDirections;
  contactsInOrder_.resizeNoInitialize(count);
  frictionsInOrder_.resizeNoInitialize(count * directions);
  rollingInOrder_.resizeNoInitialize(count);
  pool_.forEach(count, 256, [&](int begin, int end) {
    for (int k = begin; k < end; ++k) {
      const int from = bc.m_constraintIndices[k];
      contactsInOrder_[k] = m_tmpSolverContactConstraintPool[from];
      contactsInOrder_[k].m_frictionIndex = k * directions;
      for (int d = 0; d < directions; ++d) {
        frictionsInOrder_[k * directions + d] = m_tmpSolverContactFrictionConstraintPool[from * directions + d];
        frictionsInOrder_[k * directions + d].m_frictionIndex = k;
      }
      const int rolling = rollingInOrder_[k] = m_rollingFrictionIndexTable[from];
      for (int j = 0; rolling >= 0 && j < 3; ++j) m_tmpSolverContactRollingFrictionConstraintPool[rolling + j].m_frictionIndex = k;
    }
  });
  pool_.forEach(count, 256, [&](int begin, int end) {
    for (int k = begin; k < end; ++k) {
      m_tmpSolverContactConstraintPool[k] = contactsInOrder_[k];
      for (int d = 0; d < directions; ++d)
        m_tmpSolverContactFrictionConstraintPool[k * directions + d] = frictionsInOrder_[k * directions + d];
      m_rollingFrictionIndexTable[k] = rollingInOrder_[k];
      bc.m_constraintIndices[k] = k;
    }
  });
}

btScalar ParallelSolver::setupBatch(const btAlignedObjectArray<int>& indices, int begin, int end) {
  for (int i = begin; i < end; ++i) internalSetupContactConstraints(indices[i], *setupInfo_);
  return 0;
}

btScalar ParallelSolver::jointBatch(const btAlignedObjectArray<int>& indices, int begin, int end) {
  return resolveMultipleJointConstraints(indices, begin, end, jointIteration_);
}

btScalar ParallelSolver::rollingFrictionBatch(const btAlignedObjectArray<int>& indices, int begin, int end) {
  return resolveMultipleContactRollingFrictionConstraints(indices, begin, end);
}

btScalar ParallelSolver::resolveAllJointConstraints(int iteration) {
  jointIteration_ = iteration;
  return overPhases(m_batchedJointConstraints, &ParallelSolver::jointBatch);
}

btScalar ParallelSolver::resolveAllContactConstraints() {
  return overPhases(m_batchedContactConstraints, &ParallelSolver::resolveMultipleContactConstraints);
}

btScalar ParallelSolver::resolveAllContactFrictionConstraints() {
  return overPhases(m_batchedContactConstraints, &ParallelSolver::resolveMultipleContactFrictionConstraints);
}

btScalar ParallelSolver::resolveAllContactConstraintsInterleaved() {
  return overPhases(m_batchedContactConstraints, &ParallelSolver::resolveMultipleContactConstraintsInterleaved);
}

// The library batches rolling friction only when most contacts have it;
// otherwise it runs one short loop, which stays as it is.
btScalar ParallelSolver::resolveAllRollingFrictionConstraints() {
  if (m_tmpSolverContactRollingFrictionConstraintPool.size() < m_tmpSolverContactConstraintPool.size())
    return btSequentialImpulseConstraintSolverMt::resolveAllRollingFrictionConstraints();
  return overPhases(m_batchedContactConstraints, &ParallelSolver::rollingFrictionBatch);
}

void ParallelSolver::solveGroupCacheFriendlySplitImpulseIterations(btCollisionObject** bodies, int numBodies,
                                                                   btPersistentManifold** manifolds, int numManifolds,
                                                                   btTypedConstraint** constraints, int numConstraints,
                                                                   const btContactSolverInfo& info,
                                                                   btIDebugDraw* debugDrawer) {
  if (!m_useBatching) {
    btSequentialImpulseConstraintSolverMt::solveGroupCacheFriendlySplitImpulseIterations(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
    return;
  }
  if (!info.m_splitImpulse) return;
  for (int iteration = 0; iteration < info.m_numIterations; ++iteration) {
    const btScalar residual =
        overPhases(m_batchedContactConstraints, &ParallelSolver::resolveMultipleContactSplitPenetrationImpulseConstraints);
    if (residual <= info.m_leastSquaresResidualThreshold || iteration >= info.m_numIterations - 1) break;
  }
}

btScalar ParallelSolver::solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                                       const btContactSolverInfo& info) {
  if (m_tmpSolverBodyPool.size() < kParallelBodies)
    return btSequentialImpulseConstraintSolverMt::solveGroupCacheFriendlyFinish(bodies, numBodies, info);
  // Each contact point and body takes only its own results; the rows of one
  // joint add up into it, so joints stay on this thread.
  if (info.m_solverMode & SOLVER_USE_WARMSTARTING)
    pool_.forEach(m_tmpSolverContactConstraintPool.size(), 256,
                  [&](int begin, int end) { internalWriteBackContacts(begin, end, info); });
  internalWriteBackJoints(0, m_tmpSolverNonContactConstraintPool.size(), info);
  pool_.forEach(m_tmpSolverBodyPool.size(), kBodyGrain, [&](int begin, int end) { internalWriteBackBodies(begin, end, info); });
  m_tmpSolverContactConstraintPool.resizeNoInitialize(0);
  m_tmpSolverNonContactConstraintPool.resizeNoInitialize(0);
  m_tmpSolverContactFrictionConstraintPool.resizeNoInitialize(0);
  m_tmpSolverContactRollingFrictionConstraintPool.resizeNoInitialize(0);
  m_tmpSolverBodyPool.resizeNoInitialize(0);
  return 0;
}

}  // namespace qv
