#include "platform/physics/ParallelWorld.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/physics/PoolScheduler.h"
#include "platform/physics/WorkerPool.h"

namespace qv {

ParallelWorld::ParallelWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                             btCollisionConfiguration* config, WorkerPool& pool)
    : btDiscreteDynamicsWorldMt(dispatcher, broadphase, nullptr, solver, config), pool_(pool) {
  // Without a pool of solvers the library makes one of its own; `solver` takes its place.
  setConstraintSolver(solver);
}

// The library's multithreaded islands keep each island's contacts in the
// order they were found and merge small islands largest first; its
// sequential world sorts the contacts by island and gathers islands in the
// order of their ids. The two solve the same islands in another order and
// so move the bodies differently, and every level and scripted run of the
// game is made with the sequential one. Solving the islands side by side
// measured no gain where it mattered (a large scene is one island, solved
// in batches on the pool), so the world keeps the sequential hand-over.
void ParallelWorld::solveConstraints(btContactSolverInfo& info) {
  btDiscreteDynamicsWorld::solveConstraints(info);
  if (solved_) solved_(solvedCtx_);
}

int ParallelWorld::stepSimulation(btScalar timeStep, int maxSubSteps, btScalar fixedTimeStep) {
  PoolScheduler::Stepping stepping(pool_);
  // The library's world would tell the workers to sleep after the step; the
  // module's passes after it still use them, and they sleep by themselves.
  return btDiscreteDynamicsWorld::stepSimulation(timeStep, maxSubSteps, fixedTimeStep);
}

bool ParallelWorld::sweepingBodies() const {
  if (!getDispatchInfo().m_useContinuous) return false;
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() > 0) return true;
  return false;
}

bool ParallelWorld::parallelBodies() const {
  return pool_.threads() > 1 && m_nonStaticRigidBodies.size() >= kParallelBodies &&
         !m_applySpeculativeContactRestitution && !sweepingBodies();
}

// The library's box update in two halves: the boxes (swept over the step for
// moving bodies) in parallel, then the broadphase, which is one shared tree.
void ParallelWorld::updateAabbs() {
  const int count = m_collisionObjects.size();
  if (pool_.threads() == 1 || count < kParallelBodies) {
    btDiscreteDynamicsWorld::updateAabbs();
    return;
  }
  boxes_.resize(size_t(count));
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  const bool sweep = getDispatchInfo().m_useContinuous;
  pool_.forEach(count, kBodyGrain, [&](int begin, int end) {
    for (int i = begin; i < end; ++i) {
      const btCollisionObject* o = m_collisionObjects[i];
      Box& box = boxes_[size_t(i)];
      box.update = m_forceUpdateAllAabbs || o->isActive();
      if (!box.update) continue;
      o->getCollisionShape()->getAabb(o->getWorldTransform(), box.min, box.max);
      box.min -= threshold;
      box.max += threshold;
      if (!sweep || o->getInternalType() != btCollisionObject::CO_RIGID_BODY || o->isStaticOrKinematicObject()) continue;
      btVector3 min, max;
      o->getCollisionShape()->getAabb(o->getInterpolationWorldTransform(), min, max);
      box.min.setMin(min - threshold);
      box.max.setMax(max + threshold);
    }
  });
  for (int i = 0; i < count; ++i) {
    const Box& box = boxes_[size_t(i)];
    if (!box.update) continue;
    btCollisionObject* o = m_collisionObjects[i];
    // A box this large means the body flew off; the library stops simulating it.
    if (o->isStaticObject() || (box.max - box.min).length2() < btScalar(1e12))
      m_broadphasePairCache->setAabb(o->getBroadphaseHandle(), box.min, box.max, m_dispatcher1);
    else
      o->setActivationState(DISABLE_SIMULATION);
  }
}

void ParallelWorld::predictUnconstraintMotion(btScalar timeStep) {
  if (parallelBodies()) btDiscreteDynamicsWorldMt::predictUnconstraintMotion(timeStep);
  else btDiscreteDynamicsWorld::predictUnconstraintMotion(timeStep);
}

void ParallelWorld::integrateTransforms(btScalar timeStep) {
  if (parallelBodies()) btDiscreteDynamicsWorldMt::integrateTransforms(timeStep);
  else btDiscreteDynamicsWorld::integrateTransforms(timeStep);
}

// Without a sweeping body the library's pass predicts every body's motion
// only to find no sweep to make; what remains of it is resetting the hit
// fractions.
void ParallelWorld::createPredictiveContacts(btScalar timeStep) {
  if (sweepingBodies()) {
    btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
    return;
  }
  releasePredictiveContacts();
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1);
}

}  // namespace qv
