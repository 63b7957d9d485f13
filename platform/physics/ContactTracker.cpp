#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <exception>
#include <string>

#include <btBulletCollisionCommon.h>

#include "platform/log/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsEntry.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/SceneObject.h"

namespace qv {
namespace {

uint64_t keyOf(uint32_t low, uint32_t high) { return (uint64_t(low) << 32) | high; }

bool layersMeet(const std::array<uint32_t, 32>& masks, int a, int b) {
  if (a < 0 || b < 0) return true;
  return (masks[size_t(a)] & layerBit(b)) && (masks[size_t(b)] & layerBit(a));
}

enum Phase { kBegin, kStay, kEnd };

const char* hookName(Phase phase, bool trigger) {
  static const char* names[2][3] = {{"onContactBegin", "onContactStay", "onContactEnd"},
                                    {"onOverlapBegin", "onOverlapStay", "onOverlapEnd"}};
  return names[trigger ? 1 : 0][phase];
}

void call(Component& c, Phase phase, bool trigger, const Contact& contact, Collider& other) {
  try {
    if (trigger) {
      if (phase == kBegin) c.onOverlapBegin(other);
      else if (phase == kStay) c.onOverlapStay(other);
      else c.onOverlapEnd(other);
    } else {
      if (phase == kBegin) c.onContactBegin(contact);
      else if (phase == kStay) c.onContactStay(contact);
      else c.onContactEnd(contact);
    }
  } catch (const std::exception& e) {
    Log::error(std::string("Exception in ") + hookName(phase, trigger) + " of " + c.type().name + " on " + c.name() +
               ": " + e.what());
  }
}

// The objects whose components hear about a collider: its own and that of
// the body it moves with.
int receivers(Collider& self, RigidBody* body, SceneObject* out[2]) {
  out[0] = &self.object();
  if (body && &body->object() != out[0]) {
    out[1] = &body->object();
    return 2;
  }
  return 1;
}

Contact contactFor(Collider& self, Collider& other, RigidBody* otherBody) {
  Contact c;
  c.collider = &other;
  c.rigidBody = otherBody;
  c.object = otherBody ? &otherBody->object() : &other.object();
  c.thisCollider = &self;
  return c;
}

}  // namespace

ContactTracker::Side ContactTracker::sideOf(const PhysicsEntry& e, int childIndex) {
  if (e.single) return {e.single, e.singleId, e.singleLayer};
  Collider* c = e.colliderAt(childIndex);
  return c ? Side{c, c->link_.id, c->link_.layer} : Side{nullptr, 0, -1};
}

void ContactTracker::gather(btDispatcher& dispatcher, const std::array<uint32_t, 32>& masks) {
  ++pass_;
  events_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  btPersistentManifold** all = manifolds ? dispatcher.getInternalManifoldPointer() : nullptr;
  for (int i = 0; i < manifolds; ++i) {
    // Manifolds are large and spread out; fetch ahead what the loop reads first.
    if (i + 4 < manifolds) {
      __builtin_prefetch(all[i + 4]);               // the first point
      __builtin_prefetch(&all[i + 4]->m_index1a);  // the bodies and the point count
    }
    btPersistentManifold* m = all[i];
    const int n = m->getNumContacts();
    if (n == 0) continue;
    const PhysicsEntry* e0 = PhysicsEntry::of(m->getBody0());
    const PhysicsEntry* e1 = PhysicsEntry::of(m->getBody1());
    if (!e0 || !e1) continue;
    // Points of one manifold mostly belong to one pair; remember the last.
    Collider *last0 = nullptr, *last1 = nullptr;
    Pair* pair = nullptr;
    for (int k = 0; k < n; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      // Distances date from before the step's motion; a point that pushed
      // in this step touches, even if it was still apart when measured.
      if (pt.getDistance() > kTouchDistance && pt.getAppliedImpulse() <= 0) continue;
      Side s0 = sideOf(*e0, pt.m_index0), s1 = sideOf(*e1, pt.m_index1);
      if (!s0.collider || !s1.collider || s0.collider == s1.collider) continue;
      if (s0.collider != last0 || s1.collider != last1) {
        last0 = s0.collider;
        last1 = s1.collider;
        pair = layersMeet(masks, s0.layer, s1.layer) ? &touch(s0.collider, s0.id, s1.collider, s1.id, *e0, *e1) : nullptr;
      }
      if (!pair) continue;
      Vec3 normal = fromBt(pt.m_normalWorldOnB);  // points from body1 towards body0
      if (pair->a != s0.collider) normal = -normal;
      pair->impulse += normal * pt.getAppliedImpulse();
      if (pair->count < 4) {
        Vec3 mid = (fromBt(pt.getPositionWorldOnA()) + fromBt(pt.getPositionWorldOnB())) * 0.5f;
        pair->points[pair->count++] = {mid, normal, pt.getDistance()};
      }
    }
  }
  collectEnds();
}

ContactTracker::Pair& ContactTracker::touch(Collider* c0, uint32_t id0, Collider* c1, uint32_t id1,
                                            const PhysicsEntry& e0, const PhysicsEntry& e1) {
  const bool swapped = id0 > id1;
  Pair& p = pairs_[swapped ? keyOf(id1, id0) : keyOf(id0, id1)];
  if (p.seen == pass_) return p;
  const bool begin = !p.live;
  if (begin) {
    p.a = swapped ? c1 : c0;
    p.b = swapped ? c0 : c1;
    p.live = true;
    p.trigger = p.a->isTrigger() || p.b->isTrigger();
    ++p.a->link_.pairs;
    ++p.b->link_.pairs;
  }
  p.seen = pass_;
  p.count = 0;
  p.impulse = {};
  const Vec3 v0 = e0.stepVelocity, v1 = e1.stepVelocity;
  p.relativeVelocity = swapped ? v0 - v1 : v1 - v0;
  events_.push_back({&p, begin});
  return p;
}

void ContactTracker::collectEnds() {
  endedKeys_.clear();
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (!it->second.live) {
      it = pairs_.erase(it);  // ended when its collider left; already reported
      continue;
    }
    if (it->second.seen != pass_) endedKeys_.push_back(it->first);
    ++it;
  }
  // The map's order is not a contract; keys are registration order.
  std::sort(endedKeys_.begin(), endedKeys_.end());
  for (uint64_t key : endedKeys_) {
    auto it = pairs_.find(key);
    queueEnd(it->second);
    pairs_.erase(it);
  }
}

void ContactTracker::queueEnd(Pair& p) {
  p.live = false;
  --p.a->link_.pairs;
  --p.b->link_.pairs;
  ends_.push_back({p.a, p.b, p.a->attachedRigidBody(), p.b->attachedRigidBody(), p.trigger});
}

void ContactTracker::endPairsOf(Collider& c) {
  if (c.link_.pairs > 0) {
    std::vector<uint64_t> keys;
    for (auto& [key, p] : pairs_)
      if (p.live && (p.a == &c || p.b == &c)) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    for (uint64_t key : keys) queueEnd(pairs_.find(key)->second);  // erased at the next gather
  }
}

void ContactTracker::deliverEndsNow() {
  if (delivering_ || endCursor_ == ends_.size()) return;
  delivering_ = true;
  deliverEnds();
  delivering_ = false;
  ends_.clear();
  endCursor_ = 0;
}

void ContactTracker::flushFor(const Collider& c) {
  for (size_t i = endCursor_; i < ends_.size(); ++i)
    if (ends_[i].a.get() == &c || ends_[i].b.get() == &c) {
      deliverEnds();
      return;
    }
}

void ContactTracker::dispatch() {
  delivering_ = true;
  for (size_t i = 0; i < events_.size(); ++i) deliver(events_[i]);
  deliverEnds();
  delivering_ = false;
  events_.clear();
  ends_.clear();
  endCursor_ = 0;
}

void ContactTracker::clear() {
  for (auto& [key, p] : pairs_)
    if (p.live) {
      --p.a->link_.pairs;
      --p.b->link_.pairs;
    }
  pairs_.clear();
  events_.clear();
  ends_.clear();
  endCursor_ = 0;
}

void ContactTracker::deliver(const Event& e) {
  const Pair& p = *e.pair;
  if (!p.live) return;
  deliverSide(p, true, e.begin);
  if (p.live) deliverSide(p, false, e.begin);
}

// Begin and stay: enabled components on active objects, while the pair lasts.
// The pair ends before either collider can be freed, so its pointers hold.
// Most objects have no listener; the contact is only put together for one.
void ContactTracker::deliverSide(const Pair& p, bool fromA, bool begin) {
  Collider& self = fromA ? *p.a : *p.b;
  Collider& other = fromA ? *p.b : *p.a;
  const uint32_t hook = p.trigger ? (begin ? kHookOverlapBegin : kHookOverlapStay)
                                  : (begin ? kHookContactBegin : kHookContactStay);
  const Phase phase = begin ? kBegin : kStay;
  Contact contact;
  ContactPoint points[4];
  bool built = false;
  for (SceneObject* object : self.link_.receivers) {
    if (!object || !p.live) break;
    // Index loop: a call may add components to the object.
    for (size_t i = 0; i < object->components().size() && p.live; ++i) {
      Component& c = *object->components()[i];
      if (!(c.type().hooks & hook) || !c.enabled() || c.destroyed() || !c.object().activeInHierarchy()) continue;
      if (!built && !p.trigger) {
        contact = contactFor(self, other, other.attachedRigidBody());
        const float sign = fromA ? 1.0f : -1.0f;
        for (int k = 0; k < p.count; ++k) points[k] = {p.points[k].point, p.points[k].normal * sign, p.points[k].separation};
        contact.points = std::span<const ContactPoint>(points, p.count);
        contact.relativeVelocity = p.relativeVelocity * sign;
        contact.impulse = p.impulse * sign;
        built = true;
      }
      call(c, phase, p.trigger, contact, other);
    }
  }
}

void ContactTracker::deliverEnds() {
  while (endCursor_ < ends_.size()) {
    End e = ends_[endCursor_++];  // a copy: calls may queue more ends
    deliverEnd(e, true);
    deliverEnd(e, false);
  }
}

// End: every component that still exists, enabled or not. Refs guard against
// a scene unloaded from inside an earlier call.
void ContactTracker::deliverEnd(const End& e, bool fromA) {
  Collider* self = fromA ? e.a.get() : e.b.get();
  Collider* other = fromA ? e.b.get() : e.a.get();
  if (!self || !other) return;
  RigidBody* selfBody = fromA ? e.bodyA.get() : e.bodyB.get();
  Contact contact = contactFor(*self, *other, fromA ? e.bodyB.get() : e.bodyA.get());
  const uint32_t hook = e.trigger ? kHookOverlapEnd : kHookContactEnd;
  SceneObject* objects[2];
  const int count = receivers(*self, selfBody, objects);
  Ref<SceneObject> refs[2] = {objects[0], count > 1 ? objects[1] : nullptr};
  Ref<Collider> otherRef = other;
  for (int o = 0; o < count; ++o) {
    for (size_t i = 0;; ++i) {
      SceneObject* obj = refs[o].get();
      if (!obj || !otherRef || i >= obj->components().size()) break;
      Component& c = *obj->components()[i];
      if ((c.type().hooks & hook) && !c.destroyed()) call(c, kEnd, e.trigger, contact, *other);
    }
  }
}

}  // namespace qv
