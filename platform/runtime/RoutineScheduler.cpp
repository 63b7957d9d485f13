/*
 * Drives coroutines owned by components, from their first run to the freeing of their frames.
 * Starting one takes a slot, records it in the owner's list and runs it at once; a wait then files
 * the slot in a time heap or a list chosen by the kind of wait. The frame loop calls the resume
 * methods, which drain those queues, and a routine that is done or told to stop goes through
 * finish. The frame number must be set before the frame's waits begin, because each wait is
 * stamped with it.
 */
#include "platform/runtime/RoutineScheduler.h"
#include "platform/runtime/SlotTable.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Runtime.h"

namespace qv {

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::error(std::string("Exception in a routine: ") + e.what());
  } catch (...) {
    Log::error("Exception in a routine");
  }
}

void RoutineWait::await_suspend(Routine::Handle h) { Runtime::get().routines().suspend(h.promise().slot, *this); }

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  uint32_t slot = takeSlot(slots_, free_);
  Slot& s = slots_[slot];
  s.handle = h;
  s.owner = &owner;
  s.live = true;
  s.stopRequested = false;
  s.predicate = nullptr;
  h.promise().slot = slot;
  ++live_;
  RoutineHandle handle{slot, s.generation};
  // Listed before the first resume, because a routine that ends without waiting is already removed
  // through this index.
  s.listIndex = uint32_t(owner.state_->routines.size());
  owner.state_->routines.push_back(handle);
  // A routine runs up to its first wait inside the call that starts it.
  resume({slot, s.generation});
  return handle;
}

void RoutineScheduler::resume(Waiter w) {
  if (!current(w)) return;
  Slot& s = slots_[w.slot];
  // The predicate belongs to the wait object, which is gone once the routine moves on.
  s.predicate = nullptr;
  s.running = true;
  s.handle.resume();
  Slot& after = slots_[w.slot];  // the table may have grown during the resume
  after.running = false;
  if (after.handle.done() || after.stopRequested) finish(w.slot);
}

void RoutineScheduler::finish(uint32_t slot) {
  Slot& s = slots_[slot];
  if (!s.live) return;
  if (s.running) {
    // Destroying a frame that is executing is undefined; it ends at its next wait.
    s.stopRequested = true;
    return;
  }
  Routine::Handle h = s.handle;
  if (s.owner) {
    // Swap with the last entry: the owner's list has no order that matters.
    auto& list = s.owner->state_->routines;
    RoutineHandle last = list.back();
    // With A, B, C listed, finishing A moves C to index 0 and then drops the last entry.
    list[s.listIndex] = last;
    slots_[last.slot].listIndex = s.listIndex;
    list.pop_back();
  }
  s.handle = {};
  s.owner = nullptr;
  s.live = false;
  // Waiters still queued with the old number now fail the check in current, even after the slot is
  // reused.
  ++s.generation;
  --live_;
  free_.push_back(slot);
  // Destroyed last, since destructors of the routine's locals may call back into the scheduler.
  h.destroy();
}

void RoutineScheduler::stop(RoutineHandle handle) {
  if (handle.valid() && handle.slot < slots_.size() && current({handle.slot, handle.generation})) finish(handle.slot);
}

void RoutineScheduler::stopAll(Component& owner) {
  // A copy, because each stop can reorder and shrink the owner's list.
  auto list = owner.state_->routines;
  for (auto h : list) stop(h);
}

// A routine that stops itself still counts as running until it next suspends.
bool RoutineScheduler::running(RoutineHandle handle) const {
  return handle.valid() && handle.slot < slots_.size() && current({handle.slot, handle.generation});
}

void RoutineScheduler::suspend(uint32_t slot, const RoutineWait& wait) {
  Slot& s = slots_[slot];
  // Not queued: resume sees the request once control returns and finishes the routine.
  if (s.stopRequested) return;
  Waiter w{slot, s.generation, frame_number_};
  switch (wait.kind) {
    case WaitKind::GameSeconds:
      if (wait.amount <= 0) frame_.push_back(w);
      else game_.push({gameTime_ + wait.amount, seq_++, w});
      break;
    case WaitKind::RealSeconds:
      if (wait.amount <= 0) frame_.push_back(w);
      else real_.push({realTime_ + wait.amount, seq_++, w});
      break;
    case WaitKind::NextFrame: frame_.push_back(w); break;
    case WaitKind::EndOfFrame: endOfFrame_.push_back(w); break;
    case WaitKind::NextPhysicsStep: physics_.push_back(w); break;
    case WaitKind::Until:
      // The wait object lives in the suspended frame, so its predicate does too.
      s.predicate = &wait.predicate;
      conditions_.push_back(w);
      break;
  }
}

void RoutineScheduler::resumeHeap(TimedHeap& heap, double now, uint64_t limit) {
  while (!heap.empty() && heap.top().due <= now && heap.top().seq < limit) {
    Waiter w = heap.top().who;
    heap.pop();
    resume(w);
  }
}

void RoutineScheduler::resumeTimed(double gameTime, double realTime) {
  setClocks(gameTime, realTime);
  // Taken once for both heaps: if it is 7, waits numbered 7 and up, begun during this call, are
  // left for a later one.
  uint64_t limit = seq_;
  resumeHeap(game_, gameTime, limit);
  resumeHeap(real_, realTime, limit);
}

void RoutineScheduler::resumeList(std::vector<Waiter>& list, std::vector<Waiter>& scratch) {
  // Swap first: a routine that waits again lands in the fresh list, for next time.
  scratch.clear();
  scratch.swap(list);
  for (size_t i = 0; i < scratch.size(); ++i) resume(scratch[i]);
  scratch.clear();
}

void RoutineScheduler::resumeFrame(uint64_t frame) {
  frameScratch_.clear();
  frameScratch_.swap(frame_);
  for (size_t i = 0; i < frameScratch_.size(); ++i) {
    Waiter w = frameScratch_[i];
    // A wait begun in frame 5 is kept during frame 5 and resumed in frame 6.
    if (w.frame < frame) resume(w);
    else frame_.push_back(w);
  }
  frameScratch_.clear();
}

void RoutineScheduler::resumeEndOfFrame() { resumeList(endOfFrame_, endScratch_); }

void RoutineScheduler::resumePhysicsStep() { resumeList(physics_, physicsScratch_); }

void RoutineScheduler::resumeConditions() {
  scratch_.clear();
  scratch_.swap(conditions_);
  for (Waiter w : scratch_) {
    if (!current(w)) continue;
    const auto* pred = slots_[w.slot].predicate;
    bool ready = false;
    try {
      ready = !pred || !*pred || (*pred)();
    } catch (const std::exception& e) {
      Log::error(std::string("Exception in a routine's condition: ") + e.what());
      // A condition that throws ends the wait, so it isn't tested and logged again every frame.
      ready = true;
    }
    if (ready) resume(w);
    else conditions_.push_back(w);
  }
  scratch_.clear();
}

// Owners must still exist here, as finish edits their lists.
void RoutineScheduler::clear() {
  for (uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].live) {
      slots_[i].running = false;
      finish(i);
    }
}

}  // namespace qv
