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
#include "platform/physics/RigidBody.h"
#include "platform/physics/WorldParts.h"
#include "platform/runtime/SceneObject.h"

namespace qv {

WorldMembers::WorldMembers(WorldParts& parts) : w_(parts), s_(parts.state) {}

void WorldMembers::addCollider(Collider& c) {
  if (c.link_.id != 0) return;
  c.link_ = {};
  c.link_.id = nextColliderId_++;
  s_.waiting.push_back(&c);
}

void WorldMembers::removeCollider(Collider& c) {
  if (c.link_.id == 0) return;
  s_.contacts->endPairsOf(c);  // records the bodies before the collider lets go
  detach(c);
  std::erase(s_.waiting, &c);
  c.link_ = {};
  s_.contacts->deliverEndsNow();
}

void WorldMembers::reshape(Collider& c) {
  if (c.link_.entry) markDirty(*c.link_.entry);
}

// Takes a collider out of its entry; it keeps its id and its pairs.
void WorldMembers::detach(Collider& c) {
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

void WorldMembers::addBody(RigidBody& rb) {
  if (rb.entry_) return;
  PhysicsEntry& e = newEntry(EntryKind::Body, rb.object());
  e.body = &rb;
  e.empty = std::make_unique<btEmptyShape>();
  btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, e.empty.get());
  e.object = std::make_unique<btRigidBody>(info);
  e.object->setUserPointer(&e);
  rb.entry_ = &e;
  w_.builder.configureBody(e);
  e.rigid()->setLinearVelocity(toBt(rb.velocity_));
  e.rigid()->setAngularVelocity(toBt(rb.angularVelocity_));
  // Where it is, for anyone asking before the first build.
  w_.sync.teleport(e, rb.transform().position(), rb.transform().rotation());
  markDirty(e);
  rehomeUnder(rb.object());
  w_.joints.bodyCame(rb);
}

void WorldMembers::removeBody(RigidBody& rb) {
  PhysicsEntry* e = rb.entry_;
  if (!e) return;
  rb.velocity_ = fromBt(e->rigid()->getLinearVelocity());
  rb.angularVelocity_ = fromBt(e->rigid()->getAngularVelocity());
  rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
  w_.joints.dropJointsOf(*e);
  // Its colliders, and triggers riding with it, find a new place: a body
  // further up, or none.
  for (Collider* c : e->colliders)
    if (c) {
      c->link_.entry = nullptr;
      c->link_.slot = -1;
      s_.waiting.push_back(c);
    }
  e->colliders.clear();
  e->single = nullptr;
  std::vector<PhysicsEntry*> riders;
  for (auto& t : s_.entries)
    if (t->kind == EntryKind::Trigger && t->body == &rb) riders.push_back(t.get());
  for (PhysicsEntry* t : riders) {
    Collider* c = t->colliders[0];
    c->link_.entry = nullptr;
    c->link_.slot = -1;
    s_.waiting.push_back(c);
    deleteEntry(*t);
  }
  rb.entry_ = nullptr;
  deleteEntry(*e);
}

void WorldMembers::bodyChanged(RigidBody& rb, bool reAdd) {
  PhysicsEntry* e = rb.entry_;
  if (!e) return;
  if (reAdd) {
    markDirty(*e);
    return;
  }
  w_.builder.configureBody(*e);
  if (e->dynamic) e->rigid()->activate(true);
}

// Colliders below a new body may belong to it now.
void WorldMembers::rehomeUnder(SceneObject& root) {
  root.visit([&](SceneObject& o) {
    for (Collider* c : o.getComponents<Collider>()) {
      if (c->world_ != &s_.world || c->link_.id == 0 || !c->link_.entry || c->isMover()) continue;
      detach(*c);
      s_.waiting.push_back(c);
    }
  });
}

PhysicsEntry& WorldMembers::newEntry(EntryKind kind, SceneObject& owner) {
  auto e = std::make_unique<PhysicsEntry>();
  e->kind = kind;
  e->owner = &owner;
  e->index = int(s_.entries.size());
  s_.entries.push_back(std::move(e));
  ++s_.entriesVersion;
  return *s_.entries.back();
}

void WorldMembers::deleteEntry(PhysicsEntry& e) {
  w_.builder.removeFromBullet(e);
  if (e.dirty) std::erase(s_.dirty, &e);
  w_.sync.forget(e);
  size_t i = size_t(e.index);
  if (i + 1 != s_.entries.size()) {
    s_.entries[i] = std::move(s_.entries.back());
    s_.entries[i]->index = int(i);
  }
  s_.entries.pop_back();
  ++s_.entriesVersion;
}

void WorldMembers::markDirty(PhysicsEntry& e) {
  if (e.dirty) return;
  e.dirty = true;
  s_.dirty.push_back(&e);
}

}  // namespace qv
