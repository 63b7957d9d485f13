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

// One move of the mover's capsule through the world.
class Motion {
 public:
  Motion(btCollisionWorld& world, btCollisionObject& self, Blocker blocker, float halfSegment, float cosSlope, float skin)
      : world_(world), self_(self), shape_(static_cast<btConvexShape*>(self.getCollisionShape())), blocker_(blocker),
        halfSegment_(halfSegment), cosSlope_(cosSlope), skin_(skin) {}

  void placeAt(Vec3 center) {
    self_.setWorldTransform(toBt(center, Quat{}));
    world_.updateSingleAabb(&self_);
  }

  // Out of whatever solid collider the capsule overlaps (something moved into it).
  Vec3 pushOut(Vec3 pos) {
    for (int i = 0; i < kPushOutIterations; ++i) {
      placeAt(pos);
      Overlap overlap(blocker_);
      world_.contactTest(&self_, overlap);
      if (overlap.deepest <= 1e-4f) break;
      pos += fromBt(overlap.push);
    }
    return pos;
  }

  // How far up the capsule can rise, up to `height`.
  float lift(Vec3 pos, float height) {
    if (height <= 0) return 0;
    Hit up = sweep(pos, pos + Vec3{0, height, 0});
    return up.hit ? std::max(0.0f, up.fraction * height - skin_) : height;
  }

  // Moves by `remaining`, sliding along what it meets. Sideways, walls
  // steeper than the slope limit block without lifting the capsule; going
  // down, walkable ground stops it.
  Vec3 slide(Vec3 pos, Vec3 remaining, bool vertical) {
    for (int i = 0; i < kSlideIterations; ++i) {
      float len = remaining.length();
      if (len < 1e-6f) break;
      Hit h = sweep(pos, pos + remaining);
      if (!h.hit) return pos + remaining;
      // Up to the surface, then back out along its normal: keeping the skin
      // this way costs nothing of the motion along the surface.
      pos += remaining * h.fraction + h.normal * skin_;
      note(h.point.y - pos.y);
      Vec3 n = h.normal;
      bool walkable = n.y >= cosSlope_;
      if (vertical && walkable) break;
      if (!vertical && !walkable) {
        n.y = 0;
        n = n.normalized();
        if (n.sqrLength() == 0) break;
      }
      Vec3 rest = remaining * (1 - h.fraction);
      remaining = rest - n * dot(rest, n);
    }
    return pos;
  }

  MoveFlags flags = MoveFlags::None;

 private:
  struct Hit {
    bool hit = false;
    float fraction = 1;
    Vec3 normal, point;
  };

  Hit sweep(Vec3 from, Vec3 to) {
    Hit h;
    if ((to - from).sqrLength() < 1e-12f) return h;
    Sweep cb(blocker_, toBt(from), toBt(to));
    world_.convexSweepTest(shape_, toBt(from, Quat{}), toBt(to, Quat{}), cb);
    if (!cb.hasHit()) return h;
    return Hit{true, cb.m_closestHitFraction, fromBt(cb.m_hitNormalWorld).normalized(), fromBt(cb.m_hitPointWorld)};
  }

  // Which part of the capsule touched: below its cylinder, above it, or its side.
  void note(float heightAboveCenter) {
    MoveFlags where = heightAboveCenter < -halfSegment_  ? MoveFlags::Below
                      : heightAboveCenter > halfSegment_ ? MoveFlags::Above
                                                         : MoveFlags::Sides;
    flags = flags | where;
  }

  btCollisionWorld& world_;
  btCollisionObject& self_;
  btConvexShape* shape_;
  Blocker blocker_;
  float halfSegment_, cosSlope_, skin_;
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

void CharacterMover::onCreate() {
  if (radius_ < 0 || height_ < 0) {
    Log::error("A character mover's radius and height cannot be negative; " + name() + " has radius 0.5, height 2");
    radius_ = 0.5f;
    height_ = 2.0f;
  }
  slopeLimit_ = std::clamp(slopeLimit_, 0.0f, 90.0f);
  stepOffset_ = std::max(0.0f, stepOffset_);
  skinWidth_ = std::max(0.0f, skinWidth_);
}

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
  const int layer = object().layer();
  const capsule::Size size = worldSize();
  Motion motion(world->bullet().world, *e->object, Blocker{e->object.get(), world->collisionMask(layer), layerBit(layer)},
                0.5f * size.height - size.radius, std::cos(slopeLimit_ * kDegToRad), skinWidth_);
  const Vec3 start = transform().position() + e->frameOffset;
  Vec3 pos = motion.pushOut(start);
  const Vec3 horizontal{displacement.x, 0, displacement.z};
  // Lifted by the step offset for the sideways part, the mover clears low
  // ledges; coming down again it lands on them.
  float lifted = horizontal.sqrLength() > 0 && isGrounded() ? motion.lift(pos, stepOffset_) : 0;
  pos.y += lifted;
  pos = motion.slide(pos, horizontal, false);
  pos = motion.slide(pos, Vec3{0, displacement.y - lifted, 0}, true);

  motion.placeAt(pos);
  transform().setPosition(pos - e->frameOffset);
  e->syncedPos = transform().position();
  e->syncedRot = transform().rotation();
  velocity_ = dt > 0 ? (pos - start) / dt : Vec3{};
  flags_ = motion.flags;
  return flags_;
}

}  // namespace qv
