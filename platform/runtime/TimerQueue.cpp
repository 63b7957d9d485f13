/*
 * Calls component operations when they fall due, with a slot for the state of each timer and a
 * heap for their order. Cancelling frees the slot but leaves its heap entry, which fire drops
 * later because the generation no longer matches. Each owner also lists its slots, so that list
 * and the positions stored in the slots must change together.
 */
#include "platform/runtime/TimerQueue.h"
#include "platform/runtime/SlotTable.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/SceneObject.h"

namespace qv {

bool TimerQueue::schedule(Component& owner, std::string_view opName, double due, double period) {
  const Operation* op = owner.type().findOperation(opName, ArgKind::None);
  if (!op) {
    Log::error("Cannot call " + std::string(opName) + " on " + owner.name() + ": " + owner.type().name +
               " has no such operation");
    return false;
  }
  if (op->arg != ArgKind::None) {
    Log::error("Cannot call " + std::string(opName) + " on " + owner.name() + " later: it takes an argument");
    return false;
  }
  uint32_t slot = takeSlot(slots_, free_);
  Slot& s = slots_[slot];
  s.owner = &owner;
  s.op = op;
  s.period = period;
  s.live = true;
  ++live_;
  s.listIndex = uint32_t(owner.state_->timers.size());
  owner.state_->timers.push_back(slot);
  heap_.push({due, seq_++, slot, s.generation, false});
  return true;
}

void TimerQueue::release(uint32_t slot) {
  Slot& s = slots_[slot];
  if (!s.live) return;
  s.live = false;
  s.owner = nullptr;
  // A reused slot has a new generation, so a leftover heap entry of its former timer cannot fire
  // the new one.
  ++s.generation;
  --live_;
  free_.push_back(slot);
}

void TimerQueue::forget(Component& owner, uint32_t slot) {
  // Swap with the last entry: the owner's list has no order that matters.
  auto& list = owner.state_->timers;
  uint32_t at = slots_[slot].listIndex;
  uint32_t last = list.back();
  // Forgetting 7 in {4, 7, 9} moves 9 to position 1 and leaves {4, 9}.
  list[at] = last;
  slots_[last].listIndex = at;
  list.pop_back();
  release(slot);
}

void TimerQueue::cancel(Component& owner) {
  for (uint32_t slot : owner.state_->timers) release(slot);
  owner.state_->timers.clear();
}

void TimerQueue::cancel(Component& owner, std::string_view op) {
  auto& list = owner.state_->timers;
  for (uint32_t slot : list)
    if (slots_[slot].op->name == op) release(slot);
  list.erase(std::remove_if(list.begin(), list.end(), [&](uint32_t s) { return !slots_[s].live; }), list.end());
  for (size_t i = 0; i < list.size(); ++i) slots_[list[i]].listIndex = uint32_t(i);
}

bool TimerQueue::pending(const Component& owner, std::string_view op) const {
  for (uint32_t slot : owner.state_->timers)
    if (op.empty() || slots_[slot].op->name == op) return true;
  return false;
}

void TimerQueue::fire(double now) {
  // Calls scheduled by a running operation are numbered from limit up, so one that reschedules
  // itself without delay waits for a later fire instead of looping here.
  const uint64_t limit = seq_;
  while (!heap_.empty() && heap_.top().due <= now && (heap_.top().seq < limit || heap_.top().catchUp)) {
    Entry e = heap_.top();
    heap_.pop();
    Slot& s = slots_[e.slot];
    if (!s.live || s.generation != e.generation) continue;
    // Taken out of the slot now: the operation may schedule more calls and reallocate slots_,
    // which would leave s dangling.
    Component& owner = *s.owner;
    const Operation* op = s.op;
    // A negative period means a single call. With due 1.0, period 0.5 and now 2.2, the call runs
    // for 1.0, 1.5 and 2.0 and then waits for 2.5; a period of zero runs at most once per fire.
    if (s.period >= 0) {
      // Repeat from the due time, not from now, so a late frame does not drift.
      bool positive = s.period > 0;
      heap_.push({positive ? e.due + s.period : now, seq_++, e.slot, s.generation, positive});
    } else {
      forget(owner, e.slot);
    }
    try {
      op->call(owner, Arg{});
    } catch (const std::exception& ex) {
      Log::error("Exception in " + op->name + " of " + owner.name() + ": " + ex.what());
    }
  }
}

}  // namespace qv
