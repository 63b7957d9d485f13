// Components joining and leaving the world. Joining only queues work (a
// place for a collider, a build for an entry), done before the next step or
// query, so a scene of many colliders under one body builds it once.
// Leaving takes effect at once.
#include <algorithm>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsEntry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SixDofJoint.h"
#include "platform/runtime/SceneObject.h"

namespace qv {

void PhysicsWorld::addCollider(Collider& c) {
  if (c.link_.id != 0) return;
  c.link_ = {};
  c.link_.id = nextColliderId_++;
  waiting_.push_back(&c);
}

void PhysicsWorld::removeCollider(Collider& c) {
  if (c.link_.id == 0) return;
  contacts_->endPairsOf(c);  // records the bodies before the collider lets go
  detach(c);
  std::erase(waiting_, &c);
  c.link_ = {};
  contacts_->deliverEndsNow();
}

void PhysicsWorld::reshape(Collider& c) {
  if (c.link_.entry) markDirty(*c.link_.entry);
}

// Takes a collider out of its entry; it keeps its id and its pairs.
void PhysicsWorld::detach(Collider& c) {
  PhysicsEntry* e = c.link_.entry;
  if (!e) return;
  c.link_.entry = nullptr;
  if (e->kind == EntryKind::Body) {
    e->colliders[size_t(c.link_.slot)] = nullptr;
    if (e->single == &c) e->single = nullptr;
    markDirty(*e);
  } else {
    e->colliders.clear();
    deleteEntry(*e);
  }
  c.link_.slot = -1;
}

void PhysicsWorld::addBody(RigidBody& rb) {
  if (rb.entry_) return;
  PhysicsEntry& e = newEntry(EntryKind::Body, rb.object());
  e.body = &rb;
  e.empty = std::make_unique<btEmptyShape>();
  btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, e.empty.get());
  e.object = std::make_unique<btRigidBody>(info);
  e.object->setUserPointer(&e);
  rb.entry_ = &e;
  configureBody(e);
  e.rigid()->setLinearVelocity(toBt(rb.velocity_));
  e.rigid()->setAngularVelocity(toBt(rb.angularVelocity_));
  // Where it is, for anyone asking before the first build.
  teleport(e, rb.transform().position(), rb.transform().rotation());
  markDirty(e);
  rehomeUnder(rb.object());
  for (auto& link : joints_)
    if (&link->joint->object() == &rb.object() || link->joint->connectedBody() == &rb) link->dirty = true;
}

void PhysicsWorld::removeBody(RigidBody& rb) {
  PhysicsEntry* e = rb.entry_;
  if (!e) return;
  rb.velocity_ = fromBt(e->rigid()->getLinearVelocity());
  rb.angularVelocity_ = fromBt(e->rigid()->getAngularVelocity());
  rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
  dropJointsOf(*e);
  // Its colliders, and triggers riding with it, find a new place: a body
  // further up, or none.
  for (Collider* c : e->colliders)
    if (c) {
      c->link_.entry = nullptr;
      c->link_.slot = -1;
      waiting_.push_back(c);
    }
  e->colliders.clear();
  e->single = nullptr;
  std::vector<PhysicsEntry*> riders;
  for (auto& t : entries_)
    if (t->kind == EntryKind::Trigger && t->body == &rb) riders.push_back(t.get());
  for (PhysicsEntry* t : riders) {
    Collider* c = t->colliders[0];
    c->link_.entry = nullptr;
    c->link_.slot = -1;
    waiting_.push_back(c);
    deleteEntry(*t);
  }
  rb.entry_ = nullptr;
  deleteEntry(*e);
}

void PhysicsWorld::bodyChanged(RigidBody& rb, bool reAdd) {
  PhysicsEntry* e = rb.entry_;
  if (!e) return;
  if (reAdd) {
    markDirty(*e);
    return;
  }
  configureBody(*e);
  if (e->dynamic) e->rigid()->activate(true);
}

// Colliders below a new body may belong to it now.
void PhysicsWorld::rehomeUnder(SceneObject& root) {
  root.visit([&](SceneObject& o) {
    for (Collider* c : o.getComponents<Collider>()) {
      if (c->world_ != this || c->link_.id == 0 || !c->link_.entry || c->isMover()) continue;
      detach(*c);
      waiting_.push_back(c);
    }
  });
}

void PhysicsWorld::addJoint(SixDofJoint& j) {
  if (linkOf(j)) return;
  auto link = std::make_unique<JointLink>();
  link->joint = &j;
  joints_.push_back(std::move(link));
}

void PhysicsWorld::removeJoint(SixDofJoint& j) {
  auto it = std::find_if(joints_.begin(), joints_.end(), [&](auto& l) { return l->joint == &j; });
  if (it == joints_.end()) return;
  JointLink& link = **it;
  if (link.constraint) {
    bt_->world.removeConstraint(link.constraint.get());
    if (link.a) link.a->object->activate(true);
    if (link.b) link.b->object->activate(true);
  }
  joints_.erase(it);
}

void PhysicsWorld::jointChanged(SixDofJoint& j, bool framesOnly) {
  JointLink* link = linkOf(j);
  if (!link) return;
  if (framesOnly && link->constraint) link->framesDirty = true;
  else link->dirty = true;
}

JointLink* PhysicsWorld::linkOf(const SixDofJoint& j) const {
  for (auto& l : joints_)
    if (l->joint == &j) return l.get();
  return nullptr;
}

// A joint whose body leaves goes idle; it is made again when that body
// comes back (addBody), never re-aimed at the world.
void PhysicsWorld::dropJointsOf(PhysicsEntry& e) {
  for (auto& link : joints_) {
    if (link->a != &e && link->b != &e) continue;
    if (link->constraint) bt_->world.removeConstraint(link->constraint.get());
    link->constraint.reset();
    link->a = link->b = nullptr;
  }
}

PhysicsEntry& PhysicsWorld::newEntry(EntryKind kind, SceneObject& owner) {
  auto e = std::make_unique<PhysicsEntry>();
  e->kind = kind;
  e->owner = &owner;
  e->index = int(entries_.size());
  entries_.push_back(std::move(e));
  ++entriesVersion_;
  return *entries_.back();
}

void PhysicsWorld::deleteEntry(PhysicsEntry& e) {
  removeFromBullet(e);
  if (e.dirty) std::erase(dirty_, &e);
  std::erase(writes_, &e);
  size_t i = size_t(e.index);
  if (i + 1 != entries_.size()) {
    entries_[i] = std::move(entries_.back());
    entries_[i]->index = int(i);
  }
  entries_.pop_back();
  ++entriesVersion_;
}

void PhysicsWorld::markDirty(PhysicsEntry& e) {
  if (e.dirty) return;
  e.dirty = true;
  dirty_.push_back(&e);
}

}  // namespace qv
