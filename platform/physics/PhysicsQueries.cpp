// Ray casts and overlap queries. Layers are checked per collider (a body's
// colliders may sit on different layers); triggers take part on request.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsEntry.h"
#include "platform/physics/PhysicsWorld.h"

namespace qv {
namespace {

// Filtering has two stages. The entry's group and kind reject whole objects cheaply, then the
// layer of the collider actually met decides. With colliders on layers 2 and 5 and a query for
// layer 5, the object passes accepts, yet a hit on the layer 2 collider still yields null.
struct QueryFilter {
  uint32_t layers;
  bool triggers;
  bool accepts(const btCollisionObject* o) const {
    // An object without an entry is turned away here, which is why collider can use the entry
    // without a null check.
    const PhysicsEntry* e = PhysicsEntry::of(o);
    return e && (e->group & layers) && (triggers || e->kind != EntryKind::Trigger);
  }
  Collider* collider(const btCollisionObject* o, int child, int (*layerOf)(const Collider&)) const {
    // The result can be null for a live object, since a removed collider leaves a gap in the child
    // list until the next build.
    Collider* c = PhysicsEntry::of(o)->colliderAt(child);
    return c && (layerBit(layerOf(*c)) & layers) ? c : nullptr;
  }
};

// The fraction runs from 0 to 1 along the segment handed to Bullet, so it means nothing without
// that segment's length. The normal is a world space unit vector.
struct RayHit {
  float fraction;
  btVector3 normal;
  Collider* collider;
};

// Calls `hit` for each accepted collider the ray meets; `hit` returns the
// fraction beyond which later hits no longer matter.
template <class OnHit>
struct RayCallback : btCollisionWorld::RayResultCallback {
  RayCallback(QueryFilter f, int (*layerOf)(const Collider&), OnHit h) : filter(f), layerOf(layerOf), hit(h) {}
  // This replaces Bullet's own group and mask test, so the project's collision matrix has no say
  // in queries.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Without shape info the child is -1, which still finds an entry's single collider but gives
    // null for an entry that goes by its child list.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = filter.collider(r.m_collisionObject, child, layerOf);
    // Handing back the unchanged fraction keeps a filtered collider from shortening the ray, so
    // whatever lies behind it can still be hit.
    if (!c) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    m_collisionObject = r.m_collisionObject;
    m_closestHitFraction = hit(RayHit{r.m_hitFraction, n.normalized(), c});
    return m_closestHitFraction;
  }
  QueryFilter filter;
  int (*layerOf)(const Collider&);
  OnHit hit;
};

// Bullet reports contact points, not objects, so the same collider can reach hit several times;
// overlapWith removes the repeats.
template <class OnHit>
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const btCollisionObject* probe, QueryFilter f, int (*layerOf)(const Collider&), OnHit h)
      : probe(probe), filter(f), layerOf(layerOf), hit(h) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 0) return 0;  // near, not touching
    // The probe may come as either side of the pair, and the child index must be taken from the
    // same side as the other object.
    const bool probeFirst = w0->getCollisionObject() == probe;
    const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    if (Collider* c = filter.collider(other, probeFirst ? index1 : index0, layerOf)) hit(c);
    return 0;
  }
  const btCollisionObject* probe;
  QueryFilter filter;
  int (*layerOf)(const Collider&);
  OnHit hit;
};

// Where a ray leaves the box around everything in the world; a longer ray
// would only lose precision.
float rayLength(const btBroadphaseInterface& broadphase, Vec3 origin, Vec3 dir, float maxDistance) {
  btVector3 lo, hi;
  broadphase.getBroadphaseAabb(lo, hi);
  // Every point of the ray inside the box lies before each slab's far side.
  float exit = std::numeric_limits<float>::max();
  for (int i = 0; i < 3; ++i) {
    // Dividing by a nearly zero component would be meaningless, so that axis sets no limit. The
    // direction is a unit vector, so at least one axis remains.
    if (std::fabs(dir[i]) < 1e-12f) continue;
    float far = dir[i] > 0 ? hi[i] : lo[i];
    exit = std::min(exit, (far - origin[i]) / dir[i]);
  }
  // From x = 0 along +x with the box ending at x = 10, the exit is 10 and the length 11. If the
  // box lies behind the origin, the exit is negative and the length falls to 1. The cap also turns
  // an unlimited distance into a finite one; infinity times a zero direction component would make
  // the end point NaN.
  return std::min(maxDistance, std::max(0.0f, exit) + 1.0f);  // the margin covers rounding
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                                bool includeTriggers) {
  Vec3 dir = direction.normalized();
  // Written as a negated comparison so that a NaN distance is refused too.
  if (dir.sqrLength() == 0 || !(maxDistance > 0)) return std::nullopt;
  // Pending moves must reach Bullet before rayLength reads the broadphase box, or a collider moved
  // outwards could lie beyond the shortened ray.
  prepareQuery();
  float length = rayLength(bullet().broadphase, origin, dir, maxDistance);
  if (length <= 0) return std::nullopt;
  std::optional<RayHit> best;
  auto layerOf = [](const Collider& c) { return c.link_.layer; };
  // Returning the hit's own fraction shrinks the search, so each later report is nearer and may
  // simply overwrite best. After hits at 0.6 and 0.3, one at 0.8 is no longer reported.
  RayCallback cb(QueryFilter{layerMask, includeTriggers}, layerOf, [&](RayHit h) {
    best = h;
    return h.fraction;
  });
  btVector3 from = toBt(origin), to = toBt(origin + dir * length);
  bullet().world.rayTest(from, to, cb);
  if (!best) return std::nullopt;
  RaycastHit hit;
  // The fraction is scaled by the shortened length, not by maxDistance: 0.5 of a ray cut to 11 is
  // 5.5.
  hit.distance = best->fraction * length;
  hit.point = origin + dir * hit.distance;
  hit.normal = fromBt(best->normal);
  hit.collider = best->collider;
  hit.rigidBody = best->collider->attachedRigidBody();
  return hit;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                                 bool includeTriggers) {
  std::vector<RaycastHit> out;
  Vec3 dir = direction.normalized();
  if (dir.sqrLength() == 0 || !(maxDistance > 0)) return out;
  prepareQuery();
  float length = rayLength(bullet().broadphase, origin, dir, maxDistance);
  if (length <= 0) return out;
  auto layerOf = [](const Collider& c) { return c.link_.layer; };
  RayCallback cb(QueryFilter{layerMask, includeTriggers}, layerOf, [&](RayHit h) {
    RaycastHit hit;
    hit.distance = h.fraction * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = fromBt(h.normal);
    hit.collider = h.collider;
    hit.rigidBody = h.collider->attachedRigidBody();
    out.push_back(hit);
    // A constant 1 keeps the whole ray open, so a near hit does not hide those behind it. Hits
    // arrive in no useful order, hence the sort below.
    return btScalar(1);
  });
  bullet().world.rayTest(toBt(origin), toBt(origin + dir * length), cb);
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

namespace {
void overlapWith(btCollisionWorld& world, btCollisionShape& shape, const btTransform& pose, uint32_t layerMask,
                 bool includeTriggers, int (*layerOf)(const Collider&), uint32_t (*idOf)(const Collider&),
                 std::vector<Collider*>& hits) {
  hits.clear();
  // The probe is never added to the world and carries no entry.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  OverlapCallback cb(&probe, QueryFilter{layerMask, includeTriggers}, layerOf, [&](Collider* c) { hits.push_back(c); });
  world.contactTest(&probe, cb);
  // Sorting by id fixes the order and also puts repeats side by side, which std::unique relies on:
  // ids 7, 3, 7 become 3, 7, 7 and then 3, 7.
  std::sort(hits.begin(), hits.end(), [&](Collider* a, Collider* b) { return idOf(*a) < idOf(*b); });
  hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
}
}  // namespace

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, uint32_t layerMask, bool includeTriggers) {
  Collider* none = nullptr;
  // A capacity of 0 means nothing is written through the dummy pointer; the full result is left in
  // queryHits_ and copied out from there.
  overlapSphereInto(center, radius, &none, 0, layerMask, includeTriggers);
  return queryHits_;
}

std::vector<Collider*> PhysicsWorld::overlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, uint32_t layerMask,
                                                bool includeTriggers) {
  Collider* none = nullptr;
  overlapBoxInto(center, halfExtents, rotation, &none, 0, layerMask, includeTriggers);
  return queryHits_;
}

int PhysicsWorld::overlapSphereInto(Vec3 center, float radius, Collider** out, int capacity, uint32_t layerMask,
                                    bool includeTriggers) {
  // Cleared before the radius check, so that overlapSphere returns an empty list for a refused
  // radius instead of the previous query's hits.
  queryHits_.clear();
  if (!(radius >= 0)) return 0;
  prepareQuery();
  btSphereShape sphere(radius);
  overlapWith(bullet().world, sphere, toBt(center, Quat{}), layerMask, includeTriggers,
              [](const Collider& c) { return c.link_.layer; }, [](const Collider& c) { return c.link_.id; }, queryHits_);
  // With five hits and room for two, the two lowest ids are written and 2 is returned. A negative
  // capacity counts as 0.
  int n = std::min(capacity, int(queryHits_.size()));
  std::copy_n(queryHits_.begin(), std::max(0, n), out);
  return std::max(0, n);
}

int PhysicsWorld::overlapBoxInto(Vec3 center, Vec3 halfExtents, Quat rotation, Collider** out, int capacity,
                                 uint32_t layerMask, bool includeTriggers) {
  queryHits_.clear();
  if (!(halfExtents.x >= 0 && halfExtents.y >= 0 && halfExtents.z >= 0)) return 0;
  prepareQuery();
  btBoxShape box(toBt(halfExtents));
  // Bullet keeps a box's margin inside its extents, so a thin box needs a thin margin or its core
  // would vanish. Half extents of 1, 1 and 0.08 cap it at 0.02.
  float thin = 0.25f * std::min(halfExtents.x, std::min(halfExtents.y, halfExtents.z));
  if (thin < box.getMargin()) box.setMargin(thin);
  overlapWith(bullet().world, box, toBt(center, rotation.normalized()), layerMask, includeTriggers,
              [](const Collider& c) { return c.link_.layer; }, [](const Collider& c) { return c.link_.id; }, queryHits_);
  int n = std::min(capacity, int(queryHits_.size()));
  std::copy_n(queryHits_.begin(), std::max(0, n), out);
  return std::max(0, n);
}

}  // namespace qv
