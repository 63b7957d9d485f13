// Turning queued membership changes into Bullet objects: placing colliders,
// building shapes and bodies.
#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/BodyAbove.h"
#include "platform/physics/CompoundInertia.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/ParentChain.h"
#include "platform/physics/PhysicsEntry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WorldParts.h"
#include "platform/runtime/SceneObject.h"

namespace qv {
// Walks the components in place: re-parenting asks this, and must not allocate.
RigidBody* bodyAbove(SceneObject& o) {
  // The search starts at the object itself, so its own body wins over one on a parent. A destroyed
  // body, or one outside the world, is passed over and the walk goes on upwards.
  for (SceneObject* at = &o; at; at = at->parent())
    for (auto& c : at->components())
      if (auto* rb = dynamic_cast<RigidBody*>(c.get()); rb && !rb->destroyed() && rb->isInWorld()) return rb;
  return nullptr;
}

// Inertia of the compound about its frame, per unit of mass: each child's own
// inertia turned into the frame, moved to its offset, keeping the diagonal.
Vec3 compoundInertia(const std::vector<std::unique_ptr<btCollisionShape>>& shapes, const btCompoundShape& compound,
                     const std::vector<float>& volumes) {
  float total = 0;
  for (float v : volumes) total += v;
  btMatrix3x3 sum(0, 0, 0, 0, 0, 0, 0, 0, 0);
  for (size_t i = 0; i < shapes.size(); ++i) {
    // Each child gets a share of the unit mass by volume: volumes 1 and 3 give 0.25 and 0.75. If
    // the volumes sum to zero, the shares are equal, which also avoids dividing by zero.
    float m = total > 0 ? volumes[i] / total : 1.0f / float(shapes.size());
    btVector3 local;
    shapes[i]->calculateLocalInertia(m, local);
    const btTransform& t = compound.getChildTransform(int(i));
    btMatrix3x3 r = t.getBasis();
    // R * diag(local) * R^T: scaled() multiplies the columns of the rotation by the child's
    // principal inertias.
    btMatrix3x3 own = r.scaled(local) * r.transpose();
    btVector3 d = t.getOrigin();
    btScalar d2 = d.length2();
    // Parallel axis theorem, d²·I - d·dᵀ, multiplied by the mass share below. A child at (2, 0, 0)
    // adds nothing about x and 4m about y and z.
    btMatrix3x3 shift(d2 - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(), d2 - d.y() * d.y(),
                      -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(), d2 - d.z() * d.z());
    for (int row = 0; row < 3; ++row) sum[row] += own[row] + shift[row] * m;
  }
  // The floor matters because Bullet takes an inertia of zero as infinite and would not turn the
  // body about that axis.
  return {std::max(sum[0][0], 1e-6f), std::max(sum[1][1], 1e-6f), std::max(sum[2][2], 1e-6f)};
}

float PhysicsWorld::dampingFor(float drag, float step) {
  if (drag <= 0 || step <= 0) return 0;
  float perStep = 1.0f / (1.0f + drag * step);
  return std::clamp(1.0f - std::pow(perStep, 1.0f / step), 0.0f, 1.0f);
}

WorldBuild::WorldBuild(WorldParts& parts) : w_(parts), s_(parts.state) {}

void WorldBuild::applyStructure() {
  // Placing comes before building, because place() marks the entries that the loop below builds.
  // The list is swapped out first, so a collider queued meanwhile would wait for the next call
  // instead of upsetting this loop.
  if (!s_.waiting.empty()) {
    std::vector<Collider*> waiting;
    waiting.swap(s_.waiting);
    for (Collider* c : waiting) place(*c);
  }
  // Indexed, and with the flag cleared before the build, so that an entry marked dirty during the
  // loop is appended and still built.
  for (size_t i = 0; i < s_.dirty.size(); ++i) {
    s_.dirty[i]->dirty = false;
    build(*s_.dirty[i]);
  }
  s_.dirty.clear();
  // Joints come last: build() flags their frames through framesMoved(), and their anchors need the
  // frame offsets just computed.
  w_.joints.apply();
}

void WorldBuild::place(Collider& c) {
  if (c.link_.id == 0 || c.link_.entry) return;  // left again, or placed already
  SceneObject& o = c.object();
  c.link_.chain = parentChainOf(o);
  c.link_.layer = o.layer();
  RigidBody* body = c.isMover() ? nullptr : bodyAbove(o);
  PhysicsEntry* e;
  if (c.isMover()) {
    e = &w_.members.newEntry(EntryKind::Mover, o);
  } else if (c.isTrigger()) {
    // A trigger keeps an entry of its own even below a body, and only notes the body it rides
    // with. removeBody() finds such riders by this field.
    e = &w_.members.newEntry(EntryKind::Trigger, o);
    e->body = body;
  } else if (body) {
    e = body->entry_;
  } else {
    e = &w_.members.newEntry(EntryKind::Static, o);
  }
  c.link_.entry = e;
  c.link_.receivers[0] = &o;
  // The second receiver is set only when the body is on another object, so the same object is not
  // listed twice.
  c.link_.receivers[1] = body && &body->object() != &o ? &body->object() : nullptr;
  c.link_.body = body;
  s_.contacts->receiversChanged();
  // The slot is the collider's index in the entry, so it is read before the push. detach() uses it
  // to blank the place in a body's list.
  c.link_.slot = int(e->colliders.size());
  e->colliders.push_back(&c);
  // An entry is queued once however often it is marked, so ten colliders placed under one body
  // cost one build.
  w_.members.markDirty(*e);
}

// The order matters. The object leaves Bullet before its shapes are freed; compact() removes the
// null places that buildShape() would dereference; the shape gives the inertia that makeObject()
// passes on through configureBody(); and the filter must be known when the object is added.
void WorldBuild::build(PhysicsEntry& e) {
  ++s_.buildCounts.entryBuilds;
  removeFromBullet(e);
  compact(e);
  // Once set, this stays set here. The search starts at the parent so that the body does not find
  // itself.
  if (e.kind == EntryKind::Body) s_.nestedBodies = s_.nestedBodies || (e.owner->parent() && bodyAbove(*e.owner->parent()));
  buildShape(e);
  makeObject(e);
  setFilterAndMaterial(e);
  Transform& t = e.owner->transform();
  w_.sync.teleport(e, t.position(), t.rotation());
  addToBullet(e);
  wakeAround(e);
  w_.joints.framesMoved(e);
}

// Drops the places of colliders that left; the rest keep their order.
void WorldBuild::compact(PhysicsEntry& e) {
  std::erase(e.colliders, nullptr);
  for (size_t i = 0; i < e.colliders.size(); ++i) e.colliders[i]->link_.slot = int(i);
  // A shortcut for entries with exactly one collider. Collider ids start at 1, so a singleId of 0
  // means there is none.
  e.single = e.colliders.size() == 1 ? e.colliders[0] : nullptr;
  e.singleId = e.single ? e.single->link_.id : 0;
  e.singleLayer = e.single ? e.single->link_.layer : -1;
}

void WorldBuild::makeObject(PhysicsEntry& e) {
  // The object is made once and kept through rebuilds, because joint constraints refer to it. A
  // body's was already made in addBody().
  if (!e.object) {
    if (e.kind == EntryKind::Trigger) {
      e.object = std::make_unique<btCollisionObject>();
    } else {
      btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, nullptr);
      e.object = std::make_unique<btRigidBody>(info);
    }
    e.object->setUserPointer(&e);
  }
  btCollisionObject& obj = *e.object;
  btCollisionShape* shape = e.compound ? static_cast<btCollisionShape*>(e.compound.get())
                            : e.shapes.empty() ? static_cast<btCollisionShape*>(e.empty.get())
                                               : e.shapes[0].get();
  obj.setCollisionShape(shape);
  if (e.kind == EntryKind::Body) {
    configureBody(e);
  } else if (e.kind == EntryKind::Trigger) {
    int riding = e.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    obj.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | riding);
  } else if (e.kind == EntryKind::Mover) {
    obj.setCollisionFlags(obj.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  }
}

void WorldBuild::setFilterAndMaterial(PhysicsEntry& e) {
  // Bullet multiplies the two sides' values: the root of the default
  // friction gives the default for a pair; other materials are set per point.
  e.object->setFriction(std::sqrt(Collider::kDefaultFriction));
  e.object->setRestitution(0);
  e.customMaterial = false;
  e.group = e.mask = 0;
  for (Collider* c : e.colliders) {
    e.customMaterial = e.customMaterial || !c->hasDefaultMaterial();
    e.group |= layerBit(c->link_.layer);
    e.mask |= s_.collisionMask(c->link_.layer);
  }
  if (e.colliders.empty()) {
    e.group = layerBit(e.owner->layer());
    e.mask = s_.collisionMask(e.owner->layer());
  }
}

// Shapes at world scale, placed in the owner's rotated frame; several, or one
// away from the entry's frame, make a compound.
void WorldBuild::buildShape(PhysicsEntry& e) {
  // The object still points at the old shape until makeObject() sets the new one, so it must be
  // out of the world by now.
  e.shapes.clear();
  e.compound.reset();
  if (!e.empty) e.empty = std::make_unique<btEmptyShape>();
  Transform& owner = e.owner->transform();
  const Vec3 ownerPos = owner.position(), ownerScale = owner.lossyScale();
  const Quat toOwner = owner.rotation().inverse();
  e.syncedScale = ownerScale;
  // A member, so rebuilding a shape every step (a scale tween) does not allocate for it.
  std::vector<float>& volumes = volumes_;
  volumes.clear();
  for (Collider* c : e.colliders) {
    Collider::Link& l = c->link_;
    Transform& t = c->transform();
    l.scale = t.lossyScale();
    const bool own = &c->object() == e.owner;
    // For a collider on the owner itself the place is computed without going through world space.
    // That keeps its rotation exactly the identity, which the exact comparison for a single shape
    // below relies on.
    l.relPos = own ? scale(ownerScale, c->center()) : toOwner * (c->worldCenter() - ownerPos);
    l.relRot = own || e.kind == EntryKind::Mover ? Quat{} : (toOwner * t.rotation()).normalized();
    e.shapes.push_back(c->makeShape(l.scale));
    ++s_.buildCounts.shapesMade;
    volumes.push_back(c->volume(l.scale));
  }
  // Needs relPos of every collider, so it follows the loop; the compound's children are then
  // placed relative to it.
  e.frameOffset = frameOffsetOf(e, volumes, ownerScale);
  // A body's lone collider of volume 1 centred at (0, 1, 0) has its automatic centre of mass there
  // too and needs no compound. With the centre set to (0, 0, 0) it becomes a compound child at (0,
  // 1, 0).
  const bool single = e.colliders.size() == 1 && e.colliders[0]->link_.relPos == e.frameOffset &&
                      e.colliders[0]->link_.relRot == Quat{};
  if (!single && !e.colliders.empty()) {
    e.compound = std::make_unique<btCompoundShape>();
    for (size_t i = 0; i < e.colliders.size(); ++i) {
      const Collider::Link& l = e.colliders[i]->link_;
      // The compound only points at its children; e.shapes owns them. Child index, shape index and
      // collider slot must stay equal, as WorldMove edits all three by slot.
      e.compound->addChildShape(toBt(l.relPos - e.frameOffset, l.relRot), e.shapes[i].get());
    }
  }
  if (e.kind != EntryKind::Body) return;
  btVector3 inertia(0.1f, 0.1f, 0.1f);  // a body without colliders: a half-metre ball's
  if (e.compound) {
    e.inertiaPerMass = compoundInertia(e.shapes, *e.compound, volumes);
    return;
  }
  // A shape used alone sits at the frame's origin unrotated, so its own inertia at mass 1 needs no
  // shift or turn.
  if (!e.shapes.empty()) e.shapes[0]->calculateLocalInertia(1, inertia);
  e.inertiaPerMass = fromBt(inertia);
}

// A body's frame sits at its centre of mass: the set one, or the
// volume-weighted centre of its colliders. Other entries sit at their
// collider's centre.
Vec3 WorldBuild::frameOffsetOf(const PhysicsEntry& e, const std::vector<float>& volumes, Vec3 ownerScale) const {
  if (e.colliders.empty()) return {};
  if (e.kind != EntryKind::Body) return e.colliders[0]->link_.relPos;
  const RigidBody& rb = *e.body;
  if (!rb.autoCenterOfMass_) return scale(ownerScale, rb.centerOfMass_);
  float total = 0;
  Vec3 weighted;
  for (size_t i = 0; i < e.colliders.size(); ++i) {
    total += volumes[i];
    weighted += e.colliders[i]->link_.relPos * volumes[i];
  }
  // Volumes 1 at x = 0 and 3 at x = 4 give x = 3. Without any volume the first collider's centre
  // stands in.
  return total > 0 ? weighted / total : e.colliders[0]->link_.relPos;
}

// Also called outside a build, by addBody(), bodyChanged() and WorldMove::refit(), so each flag is
// both set and cleared here rather than assumed fresh.
void WorldBuild::configureBody(PhysicsEntry& e) {
  const RigidBody& rb = *e.body;
  btRigidBody& b = *e.rigid();
  e.dynamic = !rb.isKinematic();
  e.maxSpin = rb.maxAngularVelocity();
  s_.bt->world.noteSpinLimit(e.maxSpin);
  int flags = b.getCollisionFlags();
  if (e.dynamic) {
    b.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    b.setMassProps(rb.mass(), toBt(e.inertiaPerMass * rb.mass()));
  } else {
    b.setMassProps(0, btVector3(0, 0, 0));
    // The flags are read again because setMassProps() with mass 0 has just changed them; writing
    // back the earlier copy would lose that.
    b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  }
  // setMassProps() sets only the local inverse inertia; this brings the world-space tensor in line
  // with it.
  b.updateInertiaTensor();
  b.setLinearFactor(toBt(linearFactor(rb.constraints())));
  b.setAngularFactor(toBt(angularFactor(rb.constraints())));
  int bodyFlags = b.getFlags();
  // A body turning about one axis only gains nothing from the gyroscopic
  // term, and locked axes must stay exactly still.
  if (hasLock(rb.constraints(), AxisLocks::Rotation)) bodyFlags &= ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
  else bodyFlags |= BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
  // Without the disabling flag, Bullet's addRigidBody() would give the body world gravity again
  // each time it is re-added.
  if (rb.useGravity()) bodyFlags &= ~BT_DISABLE_WORLD_GRAVITY;
  else bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
  b.setFlags(bodyFlags);
  b.setGravity(e.dynamic && rb.useGravity() ? toBt(s_.gravity) : btVector3(0, 0, 0));
  const float step = s_.dampingStep;
  b.setDamping(PhysicsWorld::dampingFor(rb.drag(), step), PhysicsWorld::dampingFor(rb.angularDrag(), step));
  b.setSleepingThresholds(s_.sleepLinear, s_.sleepAngular);
}

// The stored damping was converted for one step length, so it has to be computed again when
// dampingStep changes.
void WorldBuild::refreshDamping() {
  for (auto& e : s_.entries)
    if (e->kind == EntryKind::Body)
      e->rigid()->setDamping(PhysicsWorld::dampingFor(e->body->drag(), s_.dampingStep),
                             PhysicsWorld::dampingFor(e->body->angularDrag(), s_.dampingStep));
}

void WorldBuild::addToBullet(PhysicsEntry& e) {
  if (e.inWorld) return;
  btCollisionObject& obj = *e.object;
  if (btRigidBody* b = e.rigid()) s_.bt->world.addRigidBody(b, int(e.group), int(e.mask));
  else s_.bt->world.addCollisionObject(&obj, int(e.group), int(e.mask));
  e.inWorld = true;
  // Moved by code, never by the world: always awake so the world sees moves.
  const bool movedByCode = e.kind == EntryKind::Mover || (e.kind == EntryKind::Body && !e.dynamic) ||
                           (e.kind == EntryKind::Trigger && e.body);
  if (movedByCode) {
    obj.forceActivationState(DISABLE_DEACTIVATION);
  } else if (e.kind == EntryKind::Body) {
    // Forced, because the plain setter does not leave DISABLE_DEACTIVATION, which a formerly
    // kinematic body still has.
    obj.forceActivationState(ACTIVE_TAG);
    obj.setDeactivationTime(0);
  } else {
    obj.forceActivationState(ISLAND_SLEEPING);
  }
}

void WorldBuild::removeFromBullet(PhysicsEntry& e) {
  if (!e.inWorld) return;
  s_.bt->world.removeCollisionObject(e.object.get());
  e.inWorld = false;
}

// Bullet leaves sleeping bodies alone when the world around them changes;
// wake those near an entry that appeared or moved.
void WorldBuild::wakeAround(PhysicsEntry& e) {
  struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
      PhysicsEntry* other = PhysicsEntry::of(o);
      // Only sleeping dynamic bodies are woken; returning true keeps the broadphase going through
      // the remaining overlaps.
      if (other && other->dynamic && !o->isActive()) o->activate(true);
      return true;
    }
  } waker;
  btCollisionObject& obj = *e.object;
  btVector3 lo, hi;
  obj.getCollisionShape()->getAabb(obj.getWorldTransform(), lo, hi);
  // The box is widened to include the one the broadphase holds, which can still cover the place
  // before a move, so neighbours at both ends are woken. An object outside the world has no proxy.
  if (btBroadphaseProxy* proxy = obj.getBroadphaseHandle()) {
    lo.setMin(proxy->m_aabbMin);
    hi.setMax(proxy->m_aabbMax);
  }
  // The margin of 0.05 on each side also reaches bodies that rest against the entry without
  // overlapping it.
  btVector3 pad(0.05f, 0.05f, 0.05f);
  s_.bt->broadphase.aabbTest(lo - pad, hi + pad, waker);
}

}  // namespace qv
