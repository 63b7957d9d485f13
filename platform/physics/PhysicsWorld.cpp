/*
 * Runs the physics step and passes the components' requests on to the parts behind parts_, which
 * work on one shared WorldState. A step pushes outside moves into Bullet, simulates, writes poses
 * back and only then dispatches the contacts that a hook collected during the solve. Changed
 * settings are stored in the state and also applied to the entries that already exist. Teardown
 * cuts the pointers that surviving components hold into the world.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/log/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsEntry.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SixDofJoint.h"
#include "platform/physics/WorldParts.h"

namespace qv {
namespace {

// Read only when a world is constructed, so a change leaves existing worlds as they are.
JobRunner* gJobRunner = nullptr;

}  // namespace

WorldState::WorldState(PhysicsWorld& w, Runtime& rt, JobRunner* host)
    : world(w),
      runtime(rt),
      bt(std::make_unique<BulletWorld>(rt.project().physicsThreads, host)),
      contacts(std::make_unique<ContactTracker>(rt)) {
  masks = rt.project().collisionMasks;
  // Starting from the runtime's own step spares the first step a damping refresh, unless its
  // length differs.
  dampingStep = rt.time().physicsStep;
  // Contacts are gathered inside the step, once solved: nothing later in the
  // step changes a manifold, and the solver has just brought them into the cache.
  bt->world.setSolvedHook(
      [](void* ctx) {
        // The hook keeps a raw pointer to this state, so the state must stay at one address for as
        // long as the Bullet world can step.
        WorldState& s = *static_cast<WorldState*>(ctx);
        s.contacts->gather(s.bt->dispatcher, s.masks, s.bt->pool);
      },
      this);
}

WorldState::~WorldState() = default;

PhysicsWorld::PhysicsWorld(Runtime& runtime) : parts_(std::make_unique<WorldParts>(*this, runtime, gJobRunner)) {
  // The state must exist by now, since setGravity writes through parts_. Registering with the
  // runtime comes last, once the world can take a step.
  setGravity(runtime.project().gravity);
  runtime.addSystem(*this);
}

PhysicsWorld::~PhysicsWorld() {
  WorldState& s = parts_->state;
  // Leaving the runtime first keeps steps and destruction notices from reaching a world that is
  // half taken apart.
  s.runtime.removeSystem(*this);
  // The runtime destroys its scenes before its systems, so members left here are ones
  // whose own destruction is still under way; they are left outside any world.
  s.contacts->clear();
  // Constraints refer to the rigid bodies owned by the entries, so they go while those bodies
  // still exist.
  parts_->joints.release();
  for (Collider* c : s.waiting) {
    c->link_ = {};
    c->world_ = nullptr;
  }
  for (auto& e : s.entries) {
    parts_->builder.removeFromBullet(*e);
    for (Collider* c : e->colliders)
      if (c) {
        c->link_ = {};
        c->world_ = nullptr;
      }
    // A trigger's body is only the one it rides with; that body is detached through its own Body
    // entry.
    if (e->kind == EntryKind::Body) {
      e->body->entry_ = nullptr;
      e->body->world_ = nullptr;
    }
  }
}

Runtime& PhysicsWorld::runtime() const { return parts_->state.runtime; }
Vec3 PhysicsWorld::gravity() const { return parts_->state.gravity; }
uint32_t PhysicsWorld::collisionMask(int layer) const { return parts_->state.collisionMask(layer); }
float PhysicsWorld::sleepLinear() const { return parts_->state.sleepLinear; }
float PhysicsWorld::sleepAngular() const { return parts_->state.sleepAngular; }
uint64_t PhysicsWorld::stepCount() const { return parts_->state.stepCount; }
const PhysicsWorld::BuildCounts& PhysicsWorld::buildCounts() const { return parts_->state.buildCounts; }
BulletWorld& PhysicsWorld::bullet() const { return *parts_->state.bt; }

void PhysicsWorld::setGravity(Vec3 g) {
  WorldState& s = parts_->state;
  s.gravity = g;
  s.bt->world.setGravity(toBt(g));
  // Bullet skips sleeping bodies; they would wake with the old gravity.
  for (auto& e : s.entries)
    if (e->kind == EntryKind::Body && e->dynamic && e->body->useGravity()) {
      e->rigid()->setGravity(toBt(g));
      // A body at rest has to wake, or it would hang where it sleeps under the new gravity.
      e->rigid()->activate(true);
    }
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  const auto& masks = parts_->state.masks;
  // Both directions must agree: if layer 2 accepts 5 but 5 does not accept 2, the pair does not
  // collide.
  return (masks[size_t(a)] & layerBit(b)) && (masks[size_t(b)] & layerBit(a));
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::error("Layers are numbered 0 to 31; the collision matrix is unchanged");
    return;
  }
  WorldState& s = parts_->state;
  // Called both ways to keep the matrix symmetric: layers 2 and 5 change bit 5 of mask 2 and bit 2
  // of mask 5.
  auto set = [&](int i, int j) {
    if (collide) s.masks[size_t(i)] |= layerBit(j);
    else s.masks[size_t(i)] &= ~layerBit(j);
  };
  set(a, b);
  set(b, a);
  // The broadphase judged existing pairs by the old matrix: every entry re-enters.
  for (auto& e : s.entries) parts_->members.markDirty(*e);
}

void PhysicsWorld::setSleepThresholds(float linear, float angular) {
  // The negated form refuses NaN as well as negative speeds.
  if (!(linear >= 0) || !(angular >= 0)) {
    Log::error("Sleep thresholds are speeds of at least 0; the thresholds are unchanged");
    return;
  }
  WorldState& s = parts_->state;
  s.sleepLinear = linear;
  s.sleepAngular = angular;
  for (auto& e : s.entries)
    if (e->kind == EntryKind::Body) e->rigid()->setSleepingThresholds(linear, angular);
}

int PhysicsWorld::threads() const { return parts_->state.bt->pool.threads(); }

void PhysicsWorld::useJobRunner(JobRunner* runner) { gJobRunner = runner; }

int PhysicsWorld::bodyCount() const {
  int n = 0;
  for (auto& e : parts_->state.entries) n += e->kind == EntryKind::Body;
  return n;
}

void PhysicsWorld::onPhysicsStep(float step) {
  if (step <= 0) return;
  WorldState& s = parts_->state;
  // Bullet's damping factor for a given drag depends on the step length, so a new length makes the
  // stored factors stale.
  if (step != s.dampingStep) {
    s.dampingStep = step;
    parts_->builder.refreshDamping();
  }
  parts_->sync.prepare(true);
  // One internal step of exactly `step`: the runtime already runs a fixed step.
  s.bt->world.stepSimulation(step, 0, step);
  ++s.stepCount;
  parts_->sync.stepped();
  parts_->sync.pullPoses();
  // Dispatching last lets contact hooks see this step's poses and run when Bullet is no longer in
  // the middle of a step.
  s.contacts->dispatch(s.bt->pool);
}

void PhysicsWorld::onComponentDestroyed(Component& c) {
  parts_->state.contacts->componentGone();
  // The cast succeeds only while the component is still a whole Collider, so this must be called
  // before its destructor has run. Colliders of another world are left alone.
  if (auto* collider = dynamic_cast<Collider*>(&c); collider && collider->world_ == this)
    parts_->state.contacts->flushFor(*collider);
}

void PhysicsWorld::syncTransforms() { parts_->sync.prepare(false); }

void PhysicsWorld::prepareQuery() { parts_->sync.prepareQuery(); }

void PhysicsWorld::addCollider(Collider& c) { parts_->members.addCollider(c); }
void PhysicsWorld::removeCollider(Collider& c) { parts_->members.removeCollider(c); }
void PhysicsWorld::reshape(Collider& c) { parts_->members.reshape(c); }
void PhysicsWorld::addBody(RigidBody& rb) { parts_->members.addBody(rb); }
void PhysicsWorld::removeBody(RigidBody& rb) { parts_->members.removeBody(rb); }
void PhysicsWorld::bodyChanged(RigidBody& rb, bool reAdd) { parts_->members.bodyChanged(rb, reAdd); }
void PhysicsWorld::addJoint(SixDofJoint& j) { parts_->joints.add(j); }
void PhysicsWorld::removeJoint(SixDofJoint& j) { parts_->joints.remove(j); }
void PhysicsWorld::jointChanged(SixDofJoint& j, bool framesOnly) { parts_->joints.changed(j, framesOnly); }
JointLink* PhysicsWorld::linkOf(const SixDofJoint& j) const { return parts_->joints.linkOf(j); }

}  // namespace qv
