#pragma once
// Contacts and overlaps as begin, stay and end. After each step the pairs of
// colliders with a touching point are compared with the previous step's;
// the calls go to the components of both sides (each collider's object and,
// when it differs, the object of the body it moves with), after the step.
//
// Begin and stay reach components that are enabled on active objects; an end
// reaches every component that still exists, so one that was disabled or
// deactivated meanwhile still hears that its contact is over. A collider
// that leaves the world (disabled, deactivated, destroyed) ends its pairs at
// once, on both sides; inside the delivery of a step's calls the ends wait
// until the calls before them are made. Every call is checked first: a pair
// ended by an earlier call gets no further begin or stay.
#include <array>
#include <cstdint>
#include <memory_resource>
#include <unordered_map>
#include <vector>

#include "platform/physics/PhysicsTypes.h"
#include "platform/runtime/Ref.h"

class btDispatcher;
class btPersistentManifold;

namespace qv {

class Component;
class Runtime;
struct PhysicsEntry;
struct TrackedPair;
class WorkerPool;

// Two colliders touching (or overlapping) as the contact tracker keeps them.
struct TrackedPair {
  // What every step reads first, in the record's first cache line.
  Collider* a = nullptr;  // the collider with the lower id
  Collider* b = nullptr;
  uint64_t key = 0;       // the ids of a and b: the pair's place and order
  uint64_t seen = 0;      // gather pass that last found it touching
  bool live = false;
  bool trigger = false;
  uint8_t count = 0;
  uint32_t slot = 0;       // its place in the tracker's slots plus one; 0 for none
  // The contact hooks of a's and b's receivers' components, as they were at
  // `hooksVersion` of the tracker's listeners (0: not looked up).
  uint64_t hooksVersion = 0;
  uint32_t hooks[2] = {0, 0};
  // Neighbours in a's list ([0]) and in b's list ([1]) while live.
  TrackedPair* next[2] = {nullptr, nullptr};
  TrackedPair* prev[2] = {nullptr, nullptr};
  ContactPoint points[4];  // from a's side
  Vec3 impulse;            // on a
  Vec3 relativeVelocity;   // b's velocity minus a's
  int sideOf(const Collider* c) const { return c == a ? 0 : 1; }
};

class ContactTracker {
 public:
  // Room for the ends of a busy step from the start: the first coin taken in a level ends its
  // pairs in the middle of play, which must not allocate.
  explicit ContactTracker(const Runtime& runtime) : runtime_(runtime) {
    ends_.reserve(kEndsRoom);
    endedKeys_.reserve(kEndsRoom);
    ending_.reserve(kEndsRoom);
  }
  ContactTracker(const ContactTracker&) = delete;
  ContactTracker& operator=(const ContactTracker&) = delete;

  // A point touches when it is at most this far apart, or when it pushed the
  // bodies apart during the step.
  static constexpr float kTouchDistance = 0.005f;

  // Compares the step's touching pairs with the last step's and queues the
  // calls. The manifolds are read on the pool; the pairs are kept in order here.
  void gather(btDispatcher& dispatcher, const std::array<uint32_t, 32>& masks, WorkerPool& pool);
  // Makes the queued calls. Who listens is looked up on the pool first; that
  // holds until the first call, which may change the components.
  void dispatch(WorkerPool& pool);
  // A collider leaves the world: its pairs end. The ends are queued here and
  // made by deliverEnds (at once, unless calls are being delivered).
  void endPairsOf(Collider& c);
  void deliverEndsNow();
  // A collider is about to be freed: ends still waiting for it are delivered now.
  void flushFor(const Collider& c);
  // Who listens may have changed: a component of the runtime went, or a
  // collider's receivers changed.
  void componentGone() { ++listenerChanges_; }
  void receiversChanged() { ++listenerChanges_; }
  // Forget everything without calls (the world goes away).
  void clear();
  size_t pairCount() const { return pairs_.size(); }

 private:
  using Pair = TrackedPair;
  // What a manifold between two single colliders remembers of its pair (in
  // the manifold's spare companion id): a place here, checked by the key, so
  // a stale or reused manifold never reaches another pair.
  struct Slot {
    Pair* pair = nullptr;
    uint64_t key = 0;
  };
  struct Event {
    Pair* pair;
    bool begin;
    // Bit 0: a's side may have a component with the hook, bit 1: b's. Both
    // until the look-up before the calls says otherwise.
    uint8_t listeners;
  };
  struct End {
    Ref<Collider> a, b;
    Ref<RigidBody> bodyA, bodyB;
    bool trigger;
  };

  // One side of a manifold point: the collider and what gathering needs of it.
  struct Side {
    Collider* collider;
    uint32_t id;
    int layer;
  };
  // What one manifold between two single colliders says, read in parallel:
  // its touching points seen from the pair's first collider (the lower id).
  struct Sighting {
    const PhysicsEntry* e0 = nullptr;
    const PhysicsEntry* e1 = nullptr;
    Pair* known = nullptr;  // the pair's record if it has one: looked up in parallel
    bool refreshed = false;  // `known` was touching before and is brought up to date already
    bool compound = false;  // a side has several colliders: its points are read in order
    uint8_t count = 0;      // touching points, 0 also when the layers keep the pair apart
    ContactPoint points[4];
    Vec3 impulse;
  };
  static Side sideOf(const PhysicsEntry& e, int childIndex);
  // Finds the pair's record without changing the map, which any number of
  // threads may do at once, and refreshes a record that was touching: no
  // other manifold has that pair.
  void sight(btPersistentManifold& m, const std::array<uint32_t, 32>& masks, Sighting& out);
  Pair* cachedPair(const btPersistentManifold& m, uint64_t key) const;
  void rememberPair(btPersistentManifold& m, Pair& p, uint64_t key);
  void forgetPair(Pair& p);
  // Both sides at rest since before the step: Bullet left their manifold as it was.
  static bool untouched(const PhysicsEntry& e);
  void gatherCompound(const btPersistentManifold& m, const std::array<uint32_t, 32>& masks);
  // The pair's record, made when new, marked as seen in this pass.
  Pair& touch(Collider* c0, uint32_t id0, Collider* c1, uint32_t id1, const PhysicsEntry& e0, const PhysicsEntry& e1,
              Pair* known = nullptr);
  void queueEnd(Pair& p);
  // Each live pair is in the lists of both its colliders, so a collider that leaves finds its
  // own pairs without a pass over all of them.
  static void link(Pair& p);
  static void unlink(Pair& p);
  void collectEnds();
  void deliver(const Event& e);
  void deliverSide(const Pair& p, bool fromA, bool begin);
  static uint32_t hookOf(const Pair& p, bool begin);
  static uint32_t hooksOf(const Collider& c);
  // Changes whenever a collider's receivers may have other components.
  uint64_t listenersVersion() const;
  // The pair's remembered hooks, looked up again when they may be stale.
  const uint32_t* pairHooks(Pair& p) const;
  static uint32_t colliderHooks(Collider& c, uint64_t version);
  void deliverEnds();
  void deliverEnd(const End& e, bool fromA);

  // Pairs come and go every step; a pool keeps that off the heap.
  std::pmr::unsynchronized_pool_resource pool_;
  std::pmr::unordered_map<uint64_t, Pair> pairs_{&pool_};
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<Sighting> sightings_;  // one per manifold of the step
  std::vector<Event> events_;
  static constexpr size_t kEndsRoom = 64;
  std::vector<End> ends_;
  size_t endCursor_ = 0;
  std::vector<uint64_t> endedKeys_;
  std::vector<Pair*> ending_;  // the pairs endPairsOf ends
  uint64_t pass_ = 0;
  const Runtime& runtime_;
  uint64_t listenerChanges_ = 1;  // components gone and receivers changed, ever, plus one
  uint64_t calls_ = 0;           // calls made to components, ever
  uint64_t callsAtDispatch_ = 0;  // ... when the step's calls began
  bool delivering_ = false;
};

}  // namespace qv
