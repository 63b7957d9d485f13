// A solid collider whose chain of parents now ends at another body moves
// between the two bodies' shapes: its shape leaves the one compound and joins
// the other, the other children of both stay as built, and both bodies stay in
// the world with their contacts. Each body's centre of mass, inertia and
// filter follow what it carries now. What is not a move between bodies (a
// trigger, a collider left under no body) is placed again as when it joined,
// which builds only its own entry.
#include <tuple>

#include "platform/physics/BodyAbove.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/CompoundInertia.h"
#include "platform/physics/ParentChain.h"
#include "platform/physics/PhysicsEntry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WorldParts.h"
#include "platform/runtime/SceneObject.h"

namespace qv {

WorldMove::WorldMove(WorldParts& parts) : w_(parts), s_(parts.state) {}

void WorldMove::moveCollider(Collider& c) {
  PhysicsEntry* from = c.link_.entry;
  RigidBody* body = c.isTrigger() || c.isMover() ? nullptr : bodyAbove(c.object());
  PhysicsEntry* to = body ? body->entry_ : nullptr;
  if (!from || !to || to == from || (from->kind != EntryKind::Body && from->kind != EntryKind::Static)) {
    w_.members.detach(c);
    s_.waiting.push_back(&c);
    return;
  }
  std::unique_ptr<btCollisionShape> shape;
  if (from->kind == EntryKind::Static) {
    // A static entry is its one collider; its shape goes with it.
    if (!from->shapes.empty()) shape = std::move(from->shapes.front());
    from->colliders.clear();
    w_.members.deleteEntry(*from);
    c.link_.entry = nullptr;
    c.link_.slot = -1;
  } else if (!from->dirty) {
    shape = takeOutOfBody(c, *from);
  } else {
    w_.members.detach(c);  // that body is rebuilt before the next step anyway
  }
  putIntoBody(c, *to, std::move(shape));
  ++s_.buildCounts.collidersMoved;
}

// Bullet removes a compound's child by moving its last child into the gap;
// the entry's lists do the same, so child indices and colliders stay paired.
std::unique_ptr<btCollisionShape> WorldMove::takeOutOfBody(Collider& c, PhysicsEntry& from) {
  const size_t slot = size_t(c.link_.slot), last = from.colliders.size() - 1;
  std::unique_ptr<btCollisionShape> shape = std::move(from.shapes[slot]);
  if (from.compound) from.compound->removeChildShapeByIndex(int(slot));
  if (slot != last) {
    from.colliders[slot] = from.colliders[last];
    from.shapes[slot] = std::move(from.shapes[last]);
  }
  from.colliders.pop_back();
  from.shapes.pop_back();
  c.link_.entry = nullptr;
  c.link_.slot = -1;
  refit(from);
  return shape;
}

void WorldMove::putIntoBody(Collider& c, PhysicsEntry& to, std::unique_ptr<btCollisionShape> shape) {
  SceneObject& o = c.object();
  Collider::Link& l = c.link_;
  l.entry = &to;
  l.body = to.body;
  l.chain = parentChainOf(o);
  l.layer = o.layer();
  l.receivers[0] = &o;
  l.receivers[1] = &to.body->object() != &o ? &to.body->object() : nullptr;
  s_.contacts->receiversChanged();
  l.slot = int(to.colliders.size());
  to.colliders.push_back(&c);
  // A body waiting for its build makes every shape then.
  if (to.dirty) return;
  const Vec3 scaleNow = c.transform().lossyScale();
  if (!shape || scaleNow != l.scale) {
    l.scale = scaleNow;
    shape = c.makeShape(l.scale);
    ++s_.buildCounts.shapesMade;
  }
  std::tie(l.relPos, l.relRot) = WorldSync::placeInOwner(c, to.owner->transform());
  to.shapes.push_back(std::move(shape));
  refit(to);
}

// After a body's children changed in place: its frame (the centre of mass),
// its shape's form, inertia, filter and pose.
void WorldMove::refit(PhysicsEntry& e) {
  w_.builder.compact(e);
  Transform& owner = e.owner->transform();
  volumes_.clear();
  for (Collider* c : e.colliders) volumes_.push_back(c->volume(c->link_.scale));
  e.frameOffset = w_.builder.frameOffsetOf(e, volumes_, owner.lossyScale());
  btCollisionObject& obj = *e.object;
  btCollisionShape* before = obj.getCollisionShape();
  fitCompound(e);
  btCollisionShape* now = e.shapes.empty() ? static_cast<btCollisionShape*>(e.empty.get())
                          : e.compound     ? static_cast<btCollisionShape*>(e.compound.get())
                                           : e.shapes.front().get();
  btVector3 inertia(0.1f, 0.1f, 0.1f);  // a body without colliders, as built
  if (!e.shapes.empty() && e.compound) inertia = toBt(compoundInertia(e.shapes, *e.compound, volumes_));
  else if (!e.shapes.empty()) e.shapes.front()->calculateLocalInertia(1, inertia);
  e.inertiaPerMass = fromBt(inertia);
  if (now != before) {
    obj.setCollisionShape(now);
    // The pairs' collision algorithms were chosen for the old shape.
    if (e.inWorld && obj.getBroadphaseHandle())
      s_.bt->world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(obj.getBroadphaseHandle(),
                                                                                 s_.bt->world.getDispatcher());
  }
  if (e.shapes.empty()) e.compound.reset();  // no longer anyone's shape
  const uint32_t group = e.group, mask = e.mask;
  w_.builder.setFilterAndMaterial(e);
  w_.builder.configureBody(e);
  // The broadphase keeps the filter a body was added with.
  if (e.inWorld && (group != e.group || mask != e.mask)) {
    w_.builder.removeFromBullet(e);
    w_.builder.addToBullet(e);
  }
  w_.sync.teleport(e, owner.position(), owner.rotation());
  w_.builder.wakeAround(e);
  w_.joints.framesMoved(e);
}

// A body that carried one collider in its own frame holds that shape alone;
// otherwise its children sit in a compound, made the first time it needs one.
void WorldMove::fitCompound(PhysicsEntry& e) {
  if (e.colliders.empty()) return;
  const Collider::Link& first = e.colliders.front()->link_;
  if (!e.compound && e.colliders.size() == 1 && first.relPos == e.frameOffset && first.relRot == Quat{}) return;
  if (!e.compound) e.compound = std::make_unique<btCompoundShape>();
  btCompoundShape& compound = *e.compound;
  const int kept = compound.getNumChildShapes();
  for (int i = 0; i < int(e.colliders.size()); ++i) {
    const Collider::Link& l = e.colliders[size_t(i)]->link_;
    const btTransform placed = toBt(l.relPos - e.frameOffset, l.relRot);
    if (i < kept) compound.updateChildTransform(i, placed, false);
    else compound.addChildShape(placed, e.shapes[size_t(i)].get());
  }
  compound.recalculateLocalAabb();
}

}  // namespace qv
