// Transforms and the physics world meet here. Before a step (or the first
// query of a frame) moved objects are pushed: statics and triggers follow
// their transforms, kinematic bodies travel to their moves, and a dynamic body
// whose transform was set outside the world is placed there, keeping its
// velocity. After a step, bodies that moved write their pose back.
#include <algorithm>
#include <utility>

#include "platform/physics/BodyAbove.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ParentChain.h"
#include "platform/physics/PhysicsEntry.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WorkerPool.h"
#include "platform/physics/WorldParts.h"
#include "platform/runtime/SceneObject.h"

namespace qv {
namespace {

int depthOf(const SceneObject& o) {
  int d = 0;
  for (const Transform* t = o.transform().parent(); t; t = t->parent()) ++d;
  return d;
}

}  // namespace

WorldSync::WorldSync(WorldParts& parts) : w_(parts), s_(parts.state) {}

void WorldSync::prepare(bool forStep) {
  detectChanges();
  w_.builder.applyStructure();
  pushPoses(forStep);
  syncedFrame_ = s_.runtime.time().frameCount;
  syncedStep_ = s_.stepCount;
}

// Re-parenting, layers, scales and the placement of a body's child colliders
// change without telling anyone; compare them with what the shapes were
// built from. The pool finds the entries where something changed.
void WorldSync::detectChanges() {
  const int count = int(s_.entries.size());
  changes_.resize(size_t(count));
  s_.bt->pool.forEach(count, WorkerPool::grainFor(count, 128), [&](int begin, int end) {
    for (int i = begin; i < end; ++i) changes_[size_t(i)] = !s_.entries[size_t(i)]->dirty && changed(*s_.entries[size_t(i)]);
  });
  moved_.clear();
  for (size_t i = 0; i < changes_.size(); ++i)
    if (changes_[i]) applyChanges(*s_.entries[i], moved_);
  for (Collider* c : moved_) w_.mover.moveCollider(*c);
}

// Where a child collider sits in its body's frame.
std::pair<Vec3, Quat> WorldSync::placeInOwner(const Collider& c, const Transform& owner) {
  const Quat toOwner = owner.rotation().inverse();
  return {toOwner * (c.worldCenter() - owner.position()), (toOwner * c.transform().rotation()).normalized()};
}

bool WorldSync::changed(const PhysicsEntry& e) {
  for (const Collider* c : e.colliders) {
    if (!c) continue;
    const SceneObject& o = c->object();
    const Collider::Link& l = c->link_;
    if (parentChainOf(o) != l.chain || o.layer() != l.layer || o.transform().lossyScale() != l.scale) return true;
    if (&o == e.owner || e.kind != EntryKind::Body) continue;
    const auto [relPos, relRot] = placeInOwner(*c, e.owner->transform());
    if (relPos != l.relPos || relRot != l.relRot) return true;
  }
  return false;
}

// Whether a re-parented collider still moves with the entry it was placed in.
bool WorldSync::stillBelongs(const PhysicsEntry& e, Collider& c) {
  if (c.isMover() || e.kind == EntryKind::Mover) return true;
  RigidBody* body = bodyAbove(c.object());
  switch (e.kind) {
    case EntryKind::Body: return !c.isTrigger() && body && body->entry_ == &e;
    case EntryKind::Trigger: return body == e.body;
    default: return body == nullptr;
  }
}

void WorldSync::applyChanges(PhysicsEntry& e, std::vector<Collider*>& moved) {
  for (size_t slot = 0; slot < e.colliders.size(); ++slot) {
    Collider* c = e.colliders[slot];
    if (!c) continue;
    SceneObject& o = c->object();
    Collider::Link& l = c->link_;
    if (const uint64_t chain = parentChainOf(o); chain != l.chain) {
      if (!stillBelongs(e, *c)) {
        moved.push_back(c);  // another body carries it now: it is placed again
        continue;
      }
      // Carried as before (a rig riding a platform): its shape stays as built.
      l.chain = chain;
      if (e.kind == EntryKind::Body && e.owner->parent() && bodyAbove(*e.owner->parent())) s_.nestedBodies = true;
    }
    if (o.layer() != l.layer) {
      l.layer = o.layer();
      if (e.single == c) e.singleLayer = l.layer;
      w_.members.markDirty(e);
    }
    if (o.transform().lossyScale() != l.scale) w_.members.markDirty(e);
    if (&o == e.owner || e.kind != EntryKind::Body || e.dirty) continue;
    const auto [relPos, relRot] = placeInOwner(*c, e.owner->transform());
    if (relPos == l.relPos && relRot == l.relRot) continue;
    l.relPos = relPos;
    l.relRot = relRot;
    // A child collider moving inside its body: shift the child in place.
    if (e.compound) e.compound->updateChildTransform(int(slot), toBt(relPos - e.frameOffset, relRot));
    else w_.members.markDirty(e);
  }
}

// Finding what moved reads every entry, which the pool shares out; the
// moves themselves touch Bullet's shared structures and are made here, in
// entry order.
void WorldSync::pushPoses(bool forStep) {
  const int count = int(s_.entries.size());
  pushes_.resize(size_t(count));
  s_.bt->pool.forEach(count, WorkerPool::grainFor(count, 128), [&](int begin, int end) {
    for (int i = begin; i < end; ++i) pushes_[size_t(i)] = needsPush(*s_.entries[size_t(i)], forStep);
  });
  for (size_t i = 0; i < s_.entries.size(); ++i)
    if (pushes_[i]) pushPose(*s_.entries[i], forStep);
}

// Whether `e` was moved from outside the world or has a kinematic move to
// make. Before a step a body also notes how it starts the step.
bool WorldSync::needsPush(PhysicsEntry& e, bool forStep) {
  const Transform& t = e.owner->transform();
  const bool moved = t.position() != e.syncedPos || t.rotation() != e.syncedRot;
  if (e.kind != EntryKind::Body || !forStep) return moved;
  const btRigidBody& b = *e.rigid();
  e.wasActive = b.isActive();
  e.stepVelocity = fromBt(b.getLinearVelocity());
  e.moved = false;
  return moved || e.body->hasMovePosition_ || e.body->hasMoveRotation_;
}

void WorldSync::pushPose(PhysicsEntry& e, bool forStep) {
  Transform& t = e.owner->transform();
  const Vec3 pos = t.position();
  const Quat rot = t.rotation();
  const bool moved = pos != e.syncedPos || rot != e.syncedRot;
  if (e.kind != EntryKind::Body) {
    if (!moved) return;
    teleport(e, pos, rot);
    // Sleeping bodies would not notice a static collider or zone moving into them.
    if (e.kind == EntryKind::Static || (e.kind == EntryKind::Trigger && !e.body)) w_.builder.wakeAround(e);
    return;
  }
  btRigidBody& b = *e.rigid();
  RigidBody& rb = *e.body;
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
  s_.bt->world.updateSingleAabb(&b);
  e.moved = true;
}

void WorldSync::teleport(PhysicsEntry& e, Vec3 pos, Quat rot) {
  btTransform frame = e.frameAt(pos, rot);
  btCollisionObject& obj = *e.object;
  obj.setWorldTransform(frame);
  obj.setInterpolationWorldTransform(frame);
  if (e.inWorld) s_.bt->world.updateSingleAabb(&obj);
  if (e.kind == EntryKind::Body && e.dynamic) obj.activate(true);
  e.syncedPos = pos;
  e.syncedRot = rot;
}

// Bodies that moved write their poses back. Each writes only its own
// transform, so the pool writes them, unless a body sits in another's
// hierarchy (parents first) or two bodies share an object (the last wins):
// then the poses are worked out on the pool and written here, in order.
void WorldSync::pullPoses() {
  // Room for as many entries as the world has room for, made whichever way this step writes: a
  // level may first need the ordered writes in the middle of play (two bodies come to share an
  // object), and which entries pull a pose changes from step to step.
  writes_.reserve(s_.entries.capacity());
  poses_.reserve(s_.entries.capacity());
  if (!s_.nestedBodies && !sharedBodyObjects()) {
    const int count = int(s_.entries.size());
    s_.bt->pool.forEach(count, WorkerPool::grainFor(count, 128), [&](int begin, int end) {
      for (int i = begin; i < end; ++i) {
        PhysicsEntry& e = *s_.entries[size_t(i)];
        if (pullsPose(e)) writePose(e, poseOf(e));
      }
    });
    return;
  }
  writes_.clear();
  for (auto& e : s_.entries)
    if (pullsPose(*e)) writes_.push_back(e.get());
  // By depth, then in entry order; a sort in place, as this runs every step.
  if (s_.nestedBodies)
    std::sort(writes_.begin(), writes_.end(), [](const PhysicsEntry* a, const PhysicsEntry* b) {
      const int da = depthOf(*a->owner), db = depthOf(*b->owner);
      return da != db ? da < db : a->index < b->index;
    });
  const int count = int(writes_.size());
  poses_.resize(size_t(count));
  s_.bt->pool.forEach(count, WorkerPool::grainFor(count, 128), [&](int begin, int end) {
    for (int i = begin; i < end; ++i) poses_[size_t(i)] = poseOf(*writes_[size_t(i)]);
  });
  for (size_t i = 0; i < writes_.size(); ++i) writePose(*writes_[i], poses_[i]);
  writes_.clear();
}

bool WorldSync::pullsPose(const PhysicsEntry& e) {
  if (e.kind != EntryKind::Body) return false;
  return e.dynamic ? e.wasActive || e.object->isActive() : e.moved;
}

WorldSync::Pose WorldSync::poseOf(const PhysicsEntry& e) {
  const btTransform& frame = e.object->getWorldTransform();
  return {fromBt(frame.getOrigin() - frame.getBasis() * toBt(e.frameOffset)), fromBt(frame.getRotation())};
}

void WorldSync::writePose(PhysicsEntry& e, const Pose& pose) {
  Transform& t = e.owner->transform();
  t.setPosition(pose.position);
  t.setRotation(pose.rotation);
  // What the transform reads back, so an untouched body is not taken for a teleport.
  e.syncedPos = t.position();
  e.syncedRot = t.rotation();
}

// Whether two body entries follow one object; looked for again only when
// the entries change.
bool WorldSync::sharedBodyObjects() {
  if (sharedCheckedAt_ == s_.entriesVersion) return sharedBodyObjects_;
  // A member list kept between checks: an entry leaving in play (a coin taken) asks again.
  owners_.clear();
  for (auto& e : s_.entries)
    if (e->kind == EntryKind::Body) owners_.push_back(e->owner);
  std::sort(owners_.begin(), owners_.end());
  sharedBodyObjects_ = std::adjacent_find(owners_.begin(), owners_.end()) != owners_.end();
  sharedCheckedAt_ = s_.entriesVersion;
  return sharedBodyObjects_;
}

void WorldSync::forget(PhysicsEntry& e) { std::erase(writes_, &e); }

void WorldSync::prepareQuery() {
  if (syncedFrame_ != s_.runtime.time().frameCount || syncedStep_ != s_.stepCount) prepare(false);
  else w_.builder.applyStructure();
  if (boxesStale_) {
    // Boxes of moving bodies date from the start of the last step.
    s_.bt->world.updateAabbs();
    boxesStale_ = false;
  }
}

}  // namespace qv
