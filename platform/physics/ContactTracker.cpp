#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <iterator>
#include <exception>
#include <string>

#include <btBulletCollisionCommon.h>

#include "platform/log/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsEntry.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WorkerPool.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace qv {
namespace {

constexpr size_t kEventsReserved = 256;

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

// Distances date from before the step's motion; a point that pushed in this
// step touches, even if it was still apart when measured.
bool touching(const btManifoldPoint& pt) {
  return pt.getDistance() <= ContactTracker::kTouchDistance || pt.getAppliedImpulse() > 0;
}

// Manifolds are large and spread out; fetch ahead what reading one starts with.
void prefetchAhead(btPersistentManifold* const* all, int i, int end) {
  if (i + 4 >= end) return;
  __builtin_prefetch(all[i + 4]);               // the first point
  __builtin_prefetch(&all[i + 4]->m_index1a);  // the bodies and the point count
}

}  // namespace

ContactTracker::Side ContactTracker::sideOf(const PhysicsEntry& e, int childIndex) {
  if (e.single) return {e.single, e.singleId, e.singleLayer};
  Collider* c = e.colliderAt(childIndex);
  return c ? Side{c, c->link_.id, c->link_.layer} : Side{nullptr, 0, -1};
}

bool ContactTracker::untouched(const PhysicsEntry& e) {
  return !e.object->isActive() && !(e.kind == EntryKind::Body && e.wasActive);
}

ContactTracker::Pair* ContactTracker::cachedPair(const btPersistentManifold& m, uint64_t key) const {
  const size_t slot = size_t(uint32_t(m.m_companionIdA));
  if (slot == 0 || slot > slots_.size()) return nullptr;
  const Slot& s = slots_[slot - 1];
  return s.key == key ? s.pair : nullptr;
}

void ContactTracker::rememberPair(btPersistentManifold& m, Pair& p, uint64_t key) {
  if (p.slot == 0) {
    if (freeSlots_.empty()) {
      // Room as for the events, so a level's first blows grow nothing; the
      // free list can hold every place, so freeing one never allocates.
      if (slots_.size() == slots_.capacity()) {
        slots_.reserve(std::max(kEventsReserved, slots_.capacity() * 2));
        freeSlots_.reserve(slots_.capacity());
      }
      slots_.push_back({});
      p.slot = uint32_t(slots_.size());
    } else {
      p.slot = freeSlots_.back();
      freeSlots_.pop_back();
    }
    slots_[p.slot - 1] = {&p, key};
  }
  m.m_companionIdA = int(p.slot);
}

void ContactTracker::forgetPair(Pair& p) {
  if (p.slot == 0) return;
  slots_[p.slot - 1] = {};
  freeSlots_.push_back(p.slot);
  p.slot = 0;
}

void ContactTracker::sight(btPersistentManifold& m, const std::array<uint32_t, 32>& masks, Sighting& out) {
  out.e0 = out.e1 = nullptr;
  out.known = nullptr;
  out.refreshed = false;
  out.compound = false;
  out.count = 0;
  out.impulse = {};
  // Boxes that overlap keep a manifold without points; most pairs of a
  // crowded scene do. Its bodies are not worth fetching.
  if (m.getNumContacts() == 0) return;
  out.e0 = PhysicsEntry::of(m.getBody0());
  out.e1 = PhysicsEntry::of(m.getBody1());
  if (!out.e0 || !out.e1) return;
  out.compound = !out.e0->single || !out.e1->single;
  if (out.compound || !layersMeet(masks, out.e0->singleLayer, out.e1->singleLayer)) return;
  const uint32_t id0 = out.e0->singleId, id1 = out.e1->singleId;
  const uint64_t key = id0 > id1 ? keyOf(id1, id0) : keyOf(id0, id1);
  const Vec3 v0 = out.e0->stepVelocity, v1 = out.e1->stepVelocity;
  // A pair whose sides rested through the step touches as read last pass;
  // most pairs of a settled scene do, and reading their points is most of
  // the cost.
  Pair* cached = cachedPair(m, key);
  if (cached && cached->live && cached->seen + 1 == pass_ && untouched(*out.e0) && untouched(*out.e1)) {
    cached->seen = pass_;
    cached->relativeVelocity = id0 > id1 ? v0 - v1 : v1 - v0;
    out.known = cached;
    out.count = cached->count;
    out.impulse = cached->impulse;
    out.refreshed = true;
    return;
  }
  // Normals point from body1 towards body0; the pair's first collider has the lower id.
  const float sign = out.e0->singleId > out.e1->singleId ? -1.0f : 1.0f;
  for (int k = 0; k < m.getNumContacts(); ++k) {
    const btManifoldPoint& pt = m.getContactPoint(k);
    if (!touching(pt)) continue;
    const Vec3 normal = fromBt(pt.m_normalWorldOnB) * sign;
    out.impulse += normal * pt.getAppliedImpulse();
    const Vec3 mid = (fromBt(pt.getPositionWorldOnA()) + fromBt(pt.getPositionWorldOnB())) * 0.5f;
    out.points[out.count++] = {mid, normal, pt.getDistance()};
  }
  if (out.count == 0) return;
  if (!cached) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) return;
    cached = &it->second;
  }
  out.known = cached;
  Pair& p = *cached;
  if (!p.live) return;  // begins again: made in order
  p.seen = pass_;
  p.impulse = out.impulse;
  p.count = out.count;
  std::copy(out.points, out.points + out.count, p.points);
  p.relativeVelocity = id0 > id1 ? v0 - v1 : v1 - v0;
  out.refreshed = true;
}

void ContactTracker::gather(btDispatcher& dispatcher, const std::array<uint32_t, 32>& masks, WorkerPool& pool) {
  ++pass_;
  events_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  // A manifold holds at most four points, each at most one pair's call. Room
  // for that, and for a level's usual contacts from its first step, so the
  // first blows in play grow nothing.
  events_.reserve(std::max<size_t>(kEventsReserved, size_t(manifolds) * 4));
  btPersistentManifold** all = manifolds ? dispatcher.getInternalManifoldPointer() : nullptr;
  // One thread reads each manifold and takes its pair at once; more read
  // them all first, side by side.
  const bool ahead = pool.threads() > 1 && manifolds >= WorkerPool::kParallelFrom;
  sightings_.resize(ahead ? size_t(manifolds) : 1);
  if (ahead)
    pool.forEach(manifolds, 64, [&](int begin, int end) {
      for (int i = begin; i < end; ++i) {
        prefetchAhead(all, i, end);
        sight(*all[i], masks, sightings_[size_t(i)]);
      }
    });
  auto remember = [&](btPersistentManifold& m, Pair& p) {
    if (p.slot == 0 || uint32_t(m.m_companionIdA) != p.slot) rememberPair(m, p, keyOf(p.a->link_.id, p.b->link_.id));
  };
  for (int i = 0; i < manifolds; ++i) {
    if (!ahead) {
      prefetchAhead(all, i, manifolds);
      sight(*all[i], masks, sightings_[0]);
    }
    const Sighting& seen = sightings_[ahead ? size_t(i) : 0];
    if (seen.compound) {
      gatherCompound(*all[i], masks);
      continue;
    }
    if (seen.count == 0) continue;
    if (seen.refreshed) {
      events_.push_back({seen.known, false, 3});
      remember(*all[i], *seen.known);
      continue;
    }
    // Records are nodes: the ones found stay put while new ones are added.
    const PhysicsEntry &e0 = *seen.e0, &e1 = *seen.e1;
    Pair& pair = touch(e0.single, e0.singleId, e1.single, e1.singleId, e0, e1, seen.known);
    pair.impulse += seen.impulse;
    for (int k = 0; k < seen.count && pair.count < 4; ++k) pair.points[pair.count++] = seen.points[k];
    remember(*all[i], pair);
  }
  collectEnds();
}

// A manifold of a compound: its points may belong to several collider pairs.
void ContactTracker::gatherCompound(const btPersistentManifold& m, const std::array<uint32_t, 32>& masks) {
  const PhysicsEntry* e0 = PhysicsEntry::of(m.getBody0());
  const PhysicsEntry* e1 = PhysicsEntry::of(m.getBody1());
  // Points of one manifold mostly belong to one pair; remember the last.
  Collider *last0 = nullptr, *last1 = nullptr;
  Pair* pair = nullptr;
  for (int k = 0; k < m.getNumContacts(); ++k) {
    const btManifoldPoint& pt = m.getContactPoint(k);
    if (!touching(pt)) continue;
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

ContactTracker::Pair& ContactTracker::touch(Collider* c0, uint32_t id0, Collider* c1, uint32_t id1,
                                            const PhysicsEntry& e0, const PhysicsEntry& e1, Pair* known) {
  const bool swapped = id0 > id1;
  Pair& p = known ? *known : pairs_[swapped ? keyOf(id1, id0) : keyOf(id0, id1)];
  if (p.seen == pass_) return p;
  const bool begin = !p.live;
  if (begin) {
    p.a = swapped ? c1 : c0;
    p.b = swapped ? c0 : c1;
    p.live = true;
    p.key = swapped ? keyOf(id1, id0) : keyOf(id0, id1);
    p.trigger = p.a->isTrigger() || p.b->isTrigger();
    link(p);
  }
  p.seen = pass_;
  p.count = 0;
  p.impulse = {};
  const Vec3 v0 = e0.stepVelocity, v1 = e1.stepVelocity;
  p.relativeVelocity = swapped ? v0 - v1 : v1 - v0;
  events_.push_back({&p, begin, 3});
  return p;
}

void ContactTracker::collectEnds() {
  endedKeys_.clear();
  // Every pair was seen this pass (each once, with its event): none ended.
  if (events_.size() == pairs_.size()) return;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (!it->second.live) {
      forgetPair(it->second);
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
    forgetPair(it->second);
    pairs_.erase(it);
  }
}

void ContactTracker::link(Pair& p) {
  for (int s = 0; s < 2; ++s) {
    Collider* c = s ? p.b : p.a;
    Pair* head = c->link_.pairList;
    p.prev[s] = nullptr;
    p.next[s] = head;
    if (head) head->prev[head->sideOf(c)] = &p;
    c->link_.pairList = &p;
  }
}

void ContactTracker::unlink(Pair& p) {
  for (int s = 0; s < 2; ++s) {
    Collider* c = s ? p.b : p.a;
    Pair* before = p.prev[s];
    Pair* after = p.next[s];
    if (before)
      before->next[before->sideOf(c)] = after;
    else
      c->link_.pairList = after;
    if (after) after->prev[after->sideOf(c)] = before;
    p.prev[s] = p.next[s] = nullptr;
  }
}

void ContactTracker::queueEnd(Pair& p) {
  p.live = false;
  unlink(p);
  ends_.push_back({p.a, p.b, p.a->attachedRigidBody(), p.b->attachedRigidBody(), p.trigger});
}

void ContactTracker::endPairsOf(Collider& c) {
  if (c.link_.pairList) {
    // A member: a coin taken (its collider switched off) must not allocate.
    ending_.clear();
    for (Pair* p = c.link_.pairList; p; p = p->next[p->sideOf(&c)]) ending_.push_back(p);
    std::sort(ending_.begin(), ending_.end(), [](const Pair* x, const Pair* y) { return x->key < y->key; });
    for (Pair* p : ending_) queueEnd(*p);  // erased at the next gather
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

uint32_t ContactTracker::hookOf(const Pair& p, bool begin) {
  return p.trigger ? (begin ? kHookOverlapBegin : kHookOverlapStay) : (begin ? kHookContactBegin : kHookContactStay);
}

uint32_t ContactTracker::hooksOf(const Collider& c) {
  uint32_t hooks = 0;
  for (SceneObject* object : c.link_.receivers) {
    if (!object) break;
    for (const auto& component : object->components()) hooks |= component->type().hooks;
  }
  return hooks;
}

// Components only join at the end of an object's list and every one that
// goes is reported, so the two counts say when a collider's receivers may
// have other components than when its pairs last looked.
uint64_t ContactTracker::listenersVersion() const { return listenerChanges_ + runtime_.componentsAdded(); }

// A pair lasts step after step; its sides' receivers are looked at again
// only when someone may have come or gone. Walking them chases a pointer
// per component and its type, which in a large scene misses the cache every
// time.
const uint32_t* ContactTracker::pairHooks(Pair& p) const {
  const uint64_t version = listenersVersion();
  if (p.hooksVersion != version) {
    p.hooks[0] = colliderHooks(*p.a, version);
    p.hooks[1] = colliderHooks(*p.b, version);
    p.hooksVersion = version;
  }
  return p.hooks;
}

// A collider takes part in several pairs: its receivers are looked at once
// for all of them.
uint32_t ContactTracker::colliderHooks(Collider& c, uint64_t version) {
  Collider::Link& l = c.link_;
  if (l.hooksVersion != version) {
    l.hooks = hooksOf(c);
    l.hooksVersion = version;
  }
  return l.hooks;
}

void ContactTracker::dispatch(WorkerPool& pool) {
  delivering_ = true;
  callsAtDispatch_ = calls_;
  // Most sides have no listener (a stay nobody hears); finding that out is
  // most of the work, and the pool does it while nothing can change. Each
  // pair keeps its answer until its receivers may change; alone, this thread
  // also looks at each collider once for all its pairs.
  const int events = int(events_.size());
  if (pool.threads() > 1 && events >= WorkerPool::kParallelFrom) {
    // Each pair has one event of the pass, so its record is this part's to
    // write; the colliders' records are shared and only read.
    const uint64_t version = listenersVersion();
    pool.forEach(events, 128, [&](int begin, int end) {
      for (int i = begin; i < end; ++i) {
        Event& e = events_[size_t(i)];
        Pair& p = *e.pair;
        if (p.hooksVersion != version) {
          p.hooks[0] = hooksOf(*p.a);
          p.hooks[1] = hooksOf(*p.b);
          p.hooksVersion = version;
        }
        const uint32_t hook = hookOf(p, e.begin);
        e.listeners = uint8_t(((p.hooks[0] & hook) ? 1 : 0) | ((p.hooks[1] & hook) ? 2 : 0));
      }
    });
  }
  else
    for (Event& e : events_) {
      const uint32_t hook = hookOf(*e.pair, e.begin);
      const uint32_t* hooks = pairHooks(*e.pair);
      e.listeners = uint8_t(((hooks[0] & hook) ? 1 : 0) | ((hooks[1] & hook) ? 2 : 0));
    }
  for (size_t i = 0; i < events_.size(); ++i) {
    deliver(events_[i]);
  }
  deliverEnds();
  delivering_ = false;
  events_.clear();
  ends_.clear();
  endCursor_ = 0;
}

void ContactTracker::clear() {
  for (auto& [key, p] : pairs_)
    if (p.live) p.a->link_.pairList = p.b->link_.pairList = nullptr;
  pairs_.clear();
  slots_.clear();
  freeSlots_.clear();
  events_.clear();
  ends_.clear();
  endCursor_ = 0;
}

void ContactTracker::deliver(const Event& e) {
  // Until a call is made, no component came or went since the look-up;
  // after one, each side's remembered hooks are checked again.
  if (calls_ == callsAtDispatch_ && e.listeners == 0) return;
  const Pair& p = *e.pair;
  if (!p.live) return;
  const uint32_t hook = hookOf(p, e.begin);
  auto hears = [&](int side) {
    return calls_ == callsAtDispatch_ ? (e.listeners & (1 << side)) != 0 : (pairHooks(*e.pair)[side] & hook) != 0;
  };
  if (hears(0)) deliverSide(p, true, e.begin);
  if (p.live && hears(1)) deliverSide(p, false, e.begin);
}

// Begin and stay: enabled components on active objects, while the pair lasts.
// The pair ends before either collider can be freed, so its pointers hold.
// Most objects have no listener; the contact is only put together for one.
void ContactTracker::deliverSide(const Pair& p, bool fromA, bool begin) {
  Collider& self = fromA ? *p.a : *p.b;
  Collider& other = fromA ? *p.b : *p.a;
  const uint32_t hook = hookOf(p, begin);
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
      ++calls_;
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
      if ((c.type().hooks & hook) && !c.destroyed()) {
        ++calls_;
        call(c, kEnd, e.trigger, contact, *other);
      }
    }
  }
}

}  // namespace qv
