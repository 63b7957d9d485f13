// Transforms and the physics world meet here. Before a step (or the first
// query of a frame) moved objects are pushed: statics and triggers follow
// their transforms, kinematic bodies travel to their moves, and a dynamic body
// whose transform was set outside the world is placed there, keeping its
// velocity. After a step, bodies that moved write their pose back.
#include <algorithm>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ParentChain.h"
#include "platform/physics/PhysicsEntry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/SceneObject.h"

namespace qv {
namespace {

int depthOf(const SceneObject& o) {
  int d = 0;
  for (const Transform* t = o.transform().parent(); t; t = t->parent()) ++d;
  return d;
}

}  // namespace

void PhysicsWorld::prepare(bool forStep) {
  detectChanges();
  applyStructure();
  pushPoses(forStep);
  syncedFrame_ = runtime_.time().frameCount;
  syncedStep_ = stepCount_;
}

// Re-parenting, layers, scales and the placement of a body's child colliders
// change without telling anyone; compare them with what the shapes were built from.
void PhysicsWorld::detectChanges() {
  std::vector<Collider*> moved;
  for (size_t i = 0; i < entries_.size(); ++i) {
    PhysicsEntry& e = *entries_[i];
    if (e.dirty) continue;
    for (size_t slot = 0; slot < e.colliders.size(); ++slot) {
      Collider* c = e.colliders[slot];
      if (!c) continue;
      SceneObject& o = c->object();
      Collider::Link& l = c->link_;
      if (parentChainOf(o) != l.chain) {
        moved.push_back(c);  // it may belong to another body now
        continue;
      }
      if (o.layer() != l.layer) {
        l.layer = o.layer();
        if (e.single == c) e.singleLayer = l.layer;
        markDirty(e);
      }
      if (o.transform().lossyScale() != l.scale) markDirty(e);
      if (&o == e.owner || e.kind != EntryKind::Body || e.dirty) continue;
      Transform& owner = e.owner->transform();
      Quat toOwner = owner.rotation().inverse();
      Vec3 relPos = toOwner * (c->worldCenter() - owner.position());
      Quat relRot = (toOwner * o.transform().rotation()).normalized();
      if (relPos == l.relPos && relRot == l.relRot) continue;
      l.relPos = relPos;
      l.relRot = relRot;
      // A child collider moving inside its body: shift the child in place.
      if (e.compound) e.compound->updateChildTransform(int(slot), toBt(relPos - e.frameOffset, relRot));
      else markDirty(e);
    }
  }
  for (Collider* c : moved) {
    detach(*c);
    waiting_.push_back(c);
  }
}

void PhysicsWorld::pushPoses(bool forStep) {
  for (auto& e : entries_) pushPose(*e, forStep);
}

void PhysicsWorld::pushPose(PhysicsEntry& e, bool forStep) {
  Transform& t = e.owner->transform();
  const Vec3 pos = t.position();
  const Quat rot = t.rotation();
  const bool moved = pos != e.syncedPos || rot != e.syncedRot;
  if (e.kind != EntryKind::Body) {
    if (!moved) return;
    teleport(e, pos, rot);
    // Sleeping bodies would not notice a static collider or zone moving into them.
    if (e.kind == EntryKind::Static || (e.kind == EntryKind::Trigger && !e.body)) wakeAround(e);
    return;
  }
  btRigidBody& b = *e.rigid();
  RigidBody& rb = *e.body;
  if (forStep) {
    e.wasActive = b.isActive();
    e.stepVelocity = fromBt(b.getLinearVelocity());
    e.moved = false;
  }
  if (moved) teleport(e, pos, rot);
  if (!forStep || (!rb.hasMovePosition_ && !rb.hasMoveRotation_)) return;
  Vec3 targetPos = rb.hasMovePosition_ ? rb.movePosition_ : pos;
  Quat targetRot = rb.hasMoveRotation_ ? rb.moveRotation_ : rot;
  rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
  if (e.dynamic) {
    teleport(e, targetPos, targetRot);
    return;
  }
  // The interpolation pose stays where the body is: Bullet derives the
  // velocity that carries it to the target during the step.
  b.setWorldTransform(e.frameAt(targetPos, targetRot));
  bt_->world.updateSingleAabb(&b);
  e.moved = true;
}

void PhysicsWorld::teleport(PhysicsEntry& e, Vec3 pos, Quat rot) {
  btTransform frame = e.frameAt(pos, rot);
  btCollisionObject& obj = *e.object;
  obj.setWorldTransform(frame);
  obj.setInterpolationWorldTransform(frame);
  if (e.inWorld) bt_->world.updateSingleAabb(&obj);
  if (e.kind == EntryKind::Body && e.dynamic) obj.activate(true);
  e.syncedPos = pos;
  e.syncedRot = rot;
}

void PhysicsWorld::pullPoses() {
  writes_.clear();
  for (auto& e : entries_) {
    if (e->kind != EntryKind::Body) continue;
    bool write = e->dynamic ? e->wasActive || e->object->isActive() : e->moved;
    if (write) writes_.push_back(e.get());
  }
  // A body inside another body's hierarchy is written after its parent, or
  // the parent's move would carry it away from where the world put it.
  if (nestedBodies_)
    std::stable_sort(writes_.begin(), writes_.end(),
                     [](PhysicsEntry* a, PhysicsEntry* b) { return depthOf(*a->owner) < depthOf(*b->owner); });
  for (PhysicsEntry* e : writes_) {
    const btTransform& frame = e->object->getWorldTransform();
    Transform& t = e->owner->transform();
    t.setPosition(fromBt(frame.getOrigin() - frame.getBasis() * toBt(e->frameOffset)));
    t.setRotation(fromBt(frame.getRotation()));
    // What the transform reads back, so an untouched body is not taken for a teleport.
    e->syncedPos = t.position();
    e->syncedRot = t.rotation();
  }
  writes_.clear();
}

void PhysicsWorld::prepareQuery() {
  if (syncedFrame_ != runtime_.time().frameCount || syncedStep_ != stepCount_) prepare(false);
  else applyStructure();
  if (boxesStale_) {
    // Boxes of moving bodies date from the start of the last step.
    bt_->world.updateAabbs();
    boxesStale_ = false;
  }
}

}  // namespace qv
