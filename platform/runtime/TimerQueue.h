#pragma once
// Timed calls of component operations by name, in game time. Entries live in
// a slot table; the heap orders (due time, sequence) so calls due at the same
// moment run in the order they were made.
#include <cstdint>
#include <functional>
#include <queue>
#include <string_view>
#include <vector>

#include "platform/runtime/Ref.h"

namespace qv {

class Component;
struct Operation;

class TimerQueue {
 public:
  // Returns false (and logs) when the operation is unknown or needs an argument.
  bool schedule(Component& owner, std::string_view op, double due, double period);
  void cancel(Component& owner);
  void cancel(Component& owner, std::string_view op);
  bool pending(const Component& owner, std::string_view op) const;
  // Runs every call due at `now` that was scheduled before this call began.
  void fire(double now);
  size_t size() const { return live_; }

 private:
  struct Slot {
    Component* owner = nullptr;
    const Operation* op = nullptr;
    double period = -1;
    uint32_t generation = 0;
    uint32_t listIndex = 0;  // position in the owner's list, so forgetting one is O(1)
    bool live = false;
  };
  struct Entry {
    double due;
    uint64_t seq;
    uint32_t slot;
    uint32_t generation;
    bool catchUp;  // a repeat of a positive period may fire again in the same frame
    bool operator>(const Entry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  void release(uint32_t slot);
  void forget(Component& owner, uint32_t slot);

  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> heap_;
  uint64_t seq_ = 0;
  size_t live_ = 0;
};

}  // namespace qv
