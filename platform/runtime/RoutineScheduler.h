#pragma once
// Keeps the suspended routines and resumes each at its wait's point of the
// frame. Entries name a slot and its generation, so a routine stopped while
// it waits is simply skipped.
#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

#include "platform/runtime/Routine.h"

namespace qv {

class Component;

class RoutineScheduler {
 public:
  RoutineHandle start(Component& owner, Routine routine);
  void stop(RoutineHandle handle);
  void stopAll(Component& owner);
  bool running(RoutineHandle handle) const;
  size_t size() const { return live_; }

  // Called from a routine's wait.
  void suspend(uint32_t slot, const RoutineWait& wait);

  void resumeTimed(double gameTime, double realTime);
  // Resumes routines that began waiting in an earlier frame.
  void resumeFrame(uint64_t frame);
  void resumeConditions();
  void resumeEndOfFrame();
  void resumePhysicsStep();
  void setClocks(double gameTime, double realTime) { gameTime_ = gameTime; realTime_ = realTime; }
  void setFrame(uint64_t frame) { frame_number_ = frame; }
  void clear();

 private:
  struct Slot {
    Routine::Handle handle;
    Component* owner = nullptr;
    uint32_t generation = 0;
    uint32_t listIndex = 0;  // position in the owner's list, so finishing one is O(1)
    bool live = false;
    bool running = false;
    bool stopRequested = false;
    const std::function<bool()>* predicate = nullptr;
  };
  struct Waiter {
    uint32_t slot;
    uint32_t generation;
    uint64_t frame = 0;  // frame in which the wait began
  };
  struct Timed {
    double due;
    uint64_t seq;
    Waiter who;
    bool operator>(const Timed& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  using TimedHeap = std::priority_queue<Timed, std::vector<Timed>, std::greater<Timed>>;

  void resume(Waiter w);
  void finish(uint32_t slot);
  bool current(Waiter w) const { return slots_[w.slot].live && slots_[w.slot].generation == w.generation; }
  void resumeList(std::vector<Waiter>& list, std::vector<Waiter>& scratch);
  void resumeHeap(TimedHeap& heap, double now, uint64_t limit);

  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  TimedHeap game_, real_;
  std::vector<Waiter> frame_, endOfFrame_, physics_, conditions_, scratch_;
  std::vector<Waiter> frameScratch_, endScratch_, physicsScratch_;
  uint64_t seq_ = 0;
  size_t live_ = 0;
  double gameTime_ = 0, realTime_ = 0;
  uint64_t frame_number_ = 0;
};

}  // namespace qv
