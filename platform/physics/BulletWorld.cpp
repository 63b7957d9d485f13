/*
 * Decides which pairs may collide, which material their contacts get and how fast bodies may spin.
 * The broadphase asks the filter before it keeps a pair; the near callback then makes the pair's
 * contacts and may overwrite their friction and restitution; the spin clamp runs just before
 * bodies are moved. All three reach engine data through a Bullet object's PhysicsEntry and
 * tolerate objects that have none.
 */
#include "platform/physics/BulletWorld.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsEntry.h"

namespace qv {

BulletWorld::BulletWorld(int threads, JobRunner* host)
    : pool(host ? WorkerPool(*host) : WorkerPool(threads > 0 ? threads : WorkerPool::automaticThreads())) {
  // The cache keeps a pointer to the filter, so this must be set before objects are added: pairs
  // made earlier would not have been asked about.
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  // Bodies at rest keep their boxes; the world updates a box when it moves
  // anything itself.
  world.setForceUpdateAllAabbs(false);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  // Both sides must accept each other; one layer mask alone cannot force a pair.
  if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
    return false;
  auto* e0 = PhysicsEntry::of(static_cast<btCollisionObject*>(p0->m_clientObject));
  auto* e1 = PhysicsEntry::of(static_cast<btCollisionObject*>(p1->m_clientObject));
  if (!e0 || !e1) return true;
  bool trigger0 = e0->kind == EntryKind::Trigger, trigger1 = e1->kind == EntryKind::Trigger;
  if (!trigger0 && !trigger1) return e0->dynamic || e1->dynamic;
  if (e0->body && e0->body == e1->body) return false;
  // Two triggers are dropped only when neither has a body; one body is enough to keep the pair.
  return !(trigger0 && trigger1 && !e0->body && !e1->body);
}

MaterialDispatcher::MaterialDispatcher(btCollisionConfiguration* config, WorkerPool& pool)
    : ParallelDispatcher(config, pool) {
  setNearCallback(&MaterialDispatcher::nearCallback);
}

// Entries of default material carry Bullet frictions whose product is the
// default (see PhysicsWorld::build); only pairs with another material need
// their points set. Runs on worker threads: it reads the entries and writes
// only the pair's own points.
void MaterialDispatcher::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  // Bullet leaves this null when it decided the pair needs no collision, so there are no contacts
  // to adjust.
  if (!pair.m_algorithm) return;
  const PhysicsEntry* p0 = PhysicsEntry::of(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject));
  const PhysicsEntry* p1 = PhysicsEntry::of(static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject));
  if (p0 && p1 && !p0->customMaterial && !p1->customMaterial) return;
  thread_local btManifoldArray manifolds;
  manifolds.resize(0);
  pair.m_algorithm->getAllContactManifolds(manifolds);
  for (int m = 0; m < manifolds.size(); ++m) {
    btPersistentManifold* manifold = manifolds[m];
    // Looked up again from the manifold, whose body order may differ from the pair's proxies;
    // m_index0 and m_index1 follow the manifold's order.
    PhysicsEntry* e0 = PhysicsEntry::of(manifold->getBody0());
    PhysicsEntry* e1 = PhysicsEntry::of(manifold->getBody1());
    if (!e0 || !e1) continue;
    for (int i = 0; i < manifold->getNumContacts(); ++i) {
      btManifoldPoint& p = manifold->getContactPoint(i);
      const Collider* c0 = e0->colliderAt(p.m_index0);
      const Collider* c1 = e1->colliderAt(p.m_index1);
      if (!c0 || !c1) continue;
      // Replaces the product Bullet computed: 0.6 and 0.2 give 0.4 here instead of 0.12.
      p.m_combinedFriction = 0.5f * (c0->friction() + c1->friction());
      p.m_combinedRestitution = 0.5f * (c0->bounciness() + c1->bounciness());
    }
  }
}

void StepWorld::integrateTransforms(btScalar timeStep) {
  btRigidBody** bodies = m_nonStaticRigidBodies.size() ? &m_nonStaticRigidBodies[0] : nullptr;
  // Squared to compare without a root. Until a limit is noted it is infinite, and the clamp skips
  // every body with a finite spin.
  const btScalar floor2 = spinFloor_ * spinFloor_;
  auto clamp = [bodies, floor2](int begin, int end) {
    for (int i = begin; i < end; ++i) {
      btRigidBody* body = bodies[i];
      if (!body->isActive()) continue;
      btVector3 w = body->getAngularVelocity();
      btScalar len2 = w.length2();
      // Most bodies spin below every limit; their entries stay out of the cache.
      if (len2 <= floor2) continue;
      PhysicsEntry* e = PhysicsEntry::of(body);
      if (!e || !e->dynamic) continue;
      // Keeps the axis and shortens the vector: spin 14 with limit 7 is scaled by 0.5.
      if (len2 > e->maxSpin * e->maxSpin && len2 > 0) body->setAngularVelocity(w * (e->maxSpin / btSqrt(len2)));
    }
  };
  if (parallelBodies()) pool().forEach(m_nonStaticRigidBodies.size(), kBodyGrain, clamp);
  else clamp(0, m_nonStaticRigidBodies.size());
  ParallelWorld::integrateTransforms(timeStep);
}

}  // namespace qv
