#include "platform/physics/BulletWorld.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsEntry.h"

namespace qv {

BulletWorld::BulletWorld() {
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  // Bodies at rest keep their boxes; the world updates a box when it moves
  // anything itself.
  world.setForceUpdateAllAabbs(false);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
    return false;
  auto* e0 = PhysicsEntry::of(static_cast<btCollisionObject*>(p0->m_clientObject));
  auto* e1 = PhysicsEntry::of(static_cast<btCollisionObject*>(p1->m_clientObject));
  if (!e0 || !e1) return true;
  bool trigger0 = e0->kind == EntryKind::Trigger, trigger1 = e1->kind == EntryKind::Trigger;
  if (!trigger0 && !trigger1) return e0->dynamic || e1->dynamic;
  if (e0->body && e0->body == e1->body) return false;
  return !(trigger0 && trigger1 && !e0->body && !e1->body);
}

MaterialDispatcher::MaterialDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
  setNearCallback(&MaterialDispatcher::nearCallback);
}

// Entries of default material carry Bullet frictions whose product is the
// default (see PhysicsWorld::build); only pairs with another material need
// their points set.
void MaterialDispatcher::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  if (!pair.m_algorithm) return;
  const PhysicsEntry* p0 = PhysicsEntry::of(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject));
  const PhysicsEntry* p1 = PhysicsEntry::of(static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject));
  if (p0 && p1 && !p0->customMaterial && !p1->customMaterial) return;
  auto& self = static_cast<MaterialDispatcher&>(dispatcher);
  self.scratch_.resize(0);
  pair.m_algorithm->getAllContactManifolds(self.scratch_);
  for (int m = 0; m < self.scratch_.size(); ++m) {
    btPersistentManifold* manifold = self.scratch_[m];
    PhysicsEntry* e0 = PhysicsEntry::of(manifold->getBody0());
    PhysicsEntry* e1 = PhysicsEntry::of(manifold->getBody1());
    if (!e0 || !e1) continue;
    for (int i = 0; i < manifold->getNumContacts(); ++i) {
      btManifoldPoint& p = manifold->getContactPoint(i);
      const Collider* c0 = e0->colliderAt(p.m_index0);
      const Collider* c1 = e1->colliderAt(p.m_index1);
      if (!c0 || !c1) continue;
      p.m_combinedFriction = 0.5f * (c0->friction() + c1->friction());
      p.m_combinedRestitution = 0.5f * (c0->bounciness() + c1->bounciness());
    }
  }
}

void StepWorld::integrateTransforms(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    PhysicsEntry* e = PhysicsEntry::of(body);
    if (!e || !e->dynamic || !body->isActive()) continue;
    btVector3 w = body->getAngularVelocity();
    btScalar len2 = w.length2();
    if (len2 > e->maxSpin * e->maxSpin && len2 > 0) body->setAngularVelocity(w * (e->maxSpin / btSqrt(len2)));
  }
  btDiscreteDynamicsWorld::integrateTransforms(timeStep);
}

}  // namespace qv
