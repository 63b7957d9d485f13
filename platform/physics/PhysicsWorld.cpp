#include "platform/physics/PhysicsWorld.h"

#include "platform/log/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsEntry.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SixDofJoint.h"

namespace qv {
namespace {

JobRunner* gJobRunner = nullptr;

}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(runtime),
      bt_(std::make_unique<BulletWorld>(runtime.project().physicsThreads, gJobRunner)),
      contacts_(std::make_unique<ContactTracker>()) {
  masks_ = runtime.project().collisionMasks;
  dampingStep_ = runtime.time().physicsStep;
  setGravity(runtime.project().gravity);
  runtime_.addSystem(*this);
}

PhysicsWorld::~PhysicsWorld() {
  runtime_.removeSystem(*this);
  // Components outlive a world only when a newer runtime reset the statics;
  // they are left outside any world.
  contacts_->clear();
  for (auto& link : joints_) {
    if (link->constraint) bt_->world.removeConstraint(link->constraint.get());
    link->joint->world_ = nullptr;
  }
  for (Collider* c : waiting_) {
    c->link_ = {};
    c->world_ = nullptr;
  }
  for (auto& e : entries_) {
    removeFromBullet(*e);
    for (Collider* c : e->colliders)
      if (c) {
        c->link_ = {};
        c->world_ = nullptr;
      }
    if (e->kind == EntryKind::Body) {
      e->body->entry_ = nullptr;
      e->body->world_ = nullptr;
    }
  }
}

void PhysicsWorld::setGravity(Vec3 g) {
  gravity_ = g;
  bt_->world.setGravity(toBt(g));
  // Bullet skips sleeping bodies; they would wake with the old gravity.
  for (auto& e : entries_)
    if (e->kind == EntryKind::Body && e->dynamic && e->body->useGravity()) {
      e->rigid()->setGravity(toBt(g));
      e->rigid()->activate(true);
    }
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (masks_[size_t(a)] & layerBit(b)) && (masks_[size_t(b)] & layerBit(a));
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::error("Layers are numbered 0 to 31; the collision matrix is unchanged");
    return;
  }
  auto set = [&](int i, int j) {
    if (collide) masks_[size_t(i)] |= layerBit(j);
    else masks_[size_t(i)] &= ~layerBit(j);
  };
  set(a, b);
  set(b, a);
  // The broadphase judged existing pairs by the old matrix: every entry re-enters.
  for (auto& e : entries_) markDirty(*e);
}

void PhysicsWorld::setSleepThresholds(float linear, float angular) {
  if (!(linear >= 0) || !(angular >= 0)) {
    Log::error("Sleep thresholds are speeds of at least 0; the thresholds are unchanged");
    return;
  }
  sleepLinear_ = linear;
  sleepAngular_ = angular;
  for (auto& e : entries_)
    if (e->kind == EntryKind::Body) e->rigid()->setSleepingThresholds(linear, angular);
}

int PhysicsWorld::threads() const { return bt_->pool.threads(); }

void PhysicsWorld::useJobRunner(JobRunner* runner) { gJobRunner = runner; }

int PhysicsWorld::bodyCount() const {
  int n = 0;
  for (auto& e : entries_) n += e->kind == EntryKind::Body;
  return n;
}

void PhysicsWorld::onPhysicsStep(float step) {
  if (step <= 0) return;
  if (step != dampingStep_) {
    dampingStep_ = step;
    refreshDamping();
  }
  prepare(true);
  // One internal step of exactly `step`: the runtime already runs a fixed step.
  bt_->world.stepSimulation(step, 0, step);
  ++stepCount_;
  boxesStale_ = true;
  pullPoses();
  contacts_->gather(bt_->dispatcher, masks_, bt_->pool);
  contacts_->dispatch(bt_->pool);
}

void PhysicsWorld::onComponentDestroyed(Component& c) {
  if (auto* collider = dynamic_cast<Collider*>(&c); collider && collider->world_ == this) contacts_->flushFor(*collider);
}

void PhysicsWorld::syncTransforms() { prepare(false); }

}  // namespace qv
