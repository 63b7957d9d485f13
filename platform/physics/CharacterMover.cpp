#include "platform/physics/CharacterMover.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/PhysicsEntry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace qv {
namespace {

constexpr int kSlideIterations = 4;
constexpr int kPushOutIterations = 4;

struct Blocker {
  const btCollisionObject* self;
  uint32_t layers;   // layers the mover collides with
  uint32_t ownBit;   // the mover's layer
  bool accepts(const btCollisionObject* o) const {
    const PhysicsEntry* e = PhysicsEntry::of(o);
    return o != self && e && e->kind != EntryKind::Trigger && (e->group & layers) && (e->mask & ownBit);
  }
};

// The first solid surface the capsule meets on its way; surfaces it is
// leaving or sliding along do not stop it.
struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
  Sweep(Blocker b, const btVector3& from, const btVector3& to) : ClosestConvexResultCallback(from, to), blocker(b) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return blocker.accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(m_convexToWorld - m_convexFromWorld) >= -1e-6f) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  Blocker blocker;
};

// The deepest overlap with a solid collider, as the move that ends it.
struct Overlap : btCollisionWorld::ContactResultCallback {
  explicit Overlap(Blocker b) : blocker(b) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return blocker.accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    float depth = -cp.getDistance();
    if (depth <= deepest) return 0;
    deepest = depth;
    // The normal points from the second object towards the first.
    push = (w0->getCollisionObject() == blocker.self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB) * depth;
    return 0;
  }
  Blocker blocker;
  float deepest = 1e-4f;
  btVector3 push{0, 0, 0};
};

}  // namespace

void CharacterMover::setRadius(float r) {
  if (r < 0) {
    Log::error("A character mover's radius cannot be negative; " + name() + " keeps its radius");
    return;
  }
  radius_ = r;
  shapeChanged();
}

void CharacterMover::setHeight(float h) {
  if (h < 0) {
    Log::error("A character mover's height cannot be negative; " + name() + " keeps its height");
    return;
  }
  height_ = h;
  shapeChanged();
}

void CharacterMover::setSlopeLimit(float degrees) { slopeLimit_ = std::clamp(degrees, 0.0f, 90.0f); }
void CharacterMover::setStepOffset(float height) { stepOffset_ = std::max(0.0f, height); }
void CharacterMover::setSkinWidth(float width) { skinWidth_ = std::max(0.0f, width); }

capsule::Size CharacterMover::worldSize() const { return capsule::scaled(radius_, height_, 1, worldScale()); }

std::unique_ptr<btCollisionShape> CharacterMover::makeShape(Vec3 scale) const {
  return capsule::make(capsule::scaled(radius_, height_, 1, scale), 1);
}

float CharacterMover::volume(Vec3 scale) const { return capsule::volume(capsule::scaled(radius_, height_, 1, scale)); }

Bounds CharacterMover::bounds() const {
  Vec3 s = worldScale();
  return capsule::bounds(worldSize(), 1, transform().position() + qv::scale(s, center()), Quat{});
}

MoveFlags CharacterMover::move(Vec3 displacement) {
  const Time& t = runtime().time();
  const float dt = t.inPhysicsStep ? t.physicsStep : t.delta;
  PhysicsWorld* world = physicsWorld();
  if (world) world->prepareQuery();
  PhysicsEntry* e = physicsEntry();
  if (!world || !e) {
    // Outside the world there is nothing to slide along.
    transform().translate(displacement);
    velocity_ = dt > 0 ? displacement / dt : Vec3{};
    flags_ = MoveFlags::None;
    return flags_;
  }
  btCollisionObject& self = *e->object;
  auto* shape = static_cast<btConvexShape*>(self.getCollisionShape());
  const int layer = object().layer();
  const Blocker blocker{&self, world->collisionMask(layer), layerBit(layer)};
  const capsule::Size size = worldSize();
  const float halfSegment = 0.5f * size.height - size.radius;
  const float cosSlope = std::cos(slopeLimit_ * kDegToRad);
  btCollisionWorld& bt = world->bt_->world;

  auto placeAt = [&](Vec3 center) {
    self.setWorldTransform(toBt(center, Quat{}));
    bt.updateSingleAabb(&self);
  };
  struct Hit {
    bool hit = false;
    float fraction = 1;
    Vec3 normal, point;
  };
  auto sweep = [&](Vec3 from, Vec3 to) {
    Hit h;
    if ((to - from).sqrLength() < 1e-12f) return h;
    Sweep cb(blocker, toBt(from), toBt(to));
    bt.convexSweepTest(shape, toBt(from, Quat{}), toBt(to, Quat{}), cb);
    if (!cb.hasHit()) return h;
    return Hit{true, cb.m_closestHitFraction, fromBt(cb.m_hitNormalWorld).normalized(), fromBt(cb.m_hitPointWorld)};
  };
  MoveFlags flags = MoveFlags::None;
  auto slide = [&](Vec3 pos, Vec3 remaining, bool vertical) {
    for (int i = 0; i < kSlideIterations; ++i) {
      float len = remaining.length();
      if (len < 1e-6f) break;
      Vec3 dir = remaining / len;
      Hit h = sweep(pos, pos + remaining);
      if (!h.hit) return pos + remaining;
      // Up to the surface, then back out along its normal: keeping the skin
      // this way costs nothing of the motion along the surface.
      pos += dir * (h.fraction * len) + h.normal * skinWidth_;
      float dy = h.point.y - pos.y;
      flags = flags | (dy < -halfSegment ? MoveFlags::Below : dy > halfSegment ? MoveFlags::Above : MoveFlags::Sides);
      Vec3 n = h.normal;
      bool walkable = n.y >= cosSlope;
      if (vertical && walkable) break;  // it stands on the surface
      if (!vertical && !walkable) {
        // A wall blocks sideways motion without lifting the mover up it.
        n.y = 0;
        n = n.normalized();
        if (n.sqrLength() == 0) break;
      }
      Vec3 rest = remaining * (1 - h.fraction);
      remaining = rest - n * dot(rest, n);
    }
    return pos;
  };

  const Vec3 objectOffset = e->frameOffset;
  const Vec3 start = transform().position() + objectOffset;
  Vec3 pos = start;
  for (int i = 0; i < kPushOutIterations; ++i) {
    placeAt(pos);
    Overlap overlap(blocker);
    bt.contactTest(&self, overlap);
    if (overlap.deepest <= 1e-4f) break;
    pos += fromBt(overlap.push);
  }
  const Vec3 horizontal{displacement.x, 0, displacement.z};
  float lifted = 0;
  if (horizontal.sqrLength() > 0 && stepOffset_ > 0 && isGrounded()) {
    Hit up = sweep(pos, pos + Vec3{0, stepOffset_, 0});
    lifted = up.hit ? std::max(0.0f, up.fraction * stepOffset_ - skinWidth_) : stepOffset_;
    pos.y += lifted;
  }
  pos = slide(pos, horizontal, false);
  pos = slide(pos, Vec3{0, displacement.y - lifted, 0}, true);

  placeAt(pos);
  transform().setPosition(pos - objectOffset);
  e->syncedPos = transform().position();
  e->syncedRot = transform().rotation();
  velocity_ = dt > 0 ? (pos - start) / dt : Vec3{};
  flags_ = flags;
  return flags_;
}

}  // namespace qv
