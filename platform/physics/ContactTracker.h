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

namespace qv {

class Component;
struct PhysicsEntry;

class ContactTracker {
 public:
  ContactTracker() = default;
  ContactTracker(const ContactTracker&) = delete;
  ContactTracker& operator=(const ContactTracker&) = delete;

  // A point touches when it is at most this far apart, or when it pushed the
  // bodies apart during the step.
  static constexpr float kTouchDistance = 0.005f;

  // Compares the step's touching pairs with the last step's and queues the calls.
  void gather(btDispatcher& dispatcher, const std::array<uint32_t, 32>& masks);
  // Makes the queued calls.
  void dispatch();
  // A collider leaves the world: its pairs end. The ends are queued here and
  // made by deliverEnds (at once, unless calls are being delivered).
  void endPairsOf(Collider& c);
  void deliverEndsNow();
  // A collider is about to be freed: ends still waiting for it are delivered now.
  void flushFor(const Collider& c);
  // Forget everything without calls (the world goes away).
  void clear();
  size_t pairCount() const { return pairs_.size(); }

 private:
  struct Pair {
    Collider* a = nullptr;  // the collider with the lower id
    Collider* b = nullptr;
    uint64_t seen = 0;      // gather pass that last found it touching
    bool live = false;
    bool trigger = false;
    uint8_t count = 0;
    ContactPoint points[4];  // from a's side
    Vec3 impulse;            // on a
    Vec3 relativeVelocity;   // b's velocity minus a's
  };
  struct Event {
    Pair* pair;
    bool begin;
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
  static Side sideOf(const PhysicsEntry& e, int childIndex);
  Pair& touch(Collider* c0, uint32_t id0, Collider* c1, uint32_t id1, const PhysicsEntry& e0, const PhysicsEntry& e1);
  void queueEnd(Pair& p);
  void collectEnds();
  void deliver(const Event& e);
  void deliverSide(const Pair& p, bool fromA, bool begin);
  void deliverEnds();
  void deliverEnd(const End& e, bool fromA);

  // Pairs come and go every step; a pool keeps that off the heap.
  std::pmr::unsynchronized_pool_resource pool_;
  std::pmr::unordered_map<uint64_t, Pair> pairs_{&pool_};
  std::vector<Event> events_;
  std::vector<End> ends_;
  size_t endCursor_ = 0;
  std::vector<uint64_t> endedKeys_;
  uint64_t pass_ = 0;
  bool delivering_ = false;
};

}  // namespace qv
