#pragma once
// Resumable routines on C++20 coroutines. A routine is started on a component
// and suspends on one of the waits below; the runtime resumes it at the
// matching point of the frame. Stopping a routine destroys its frame.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace qv {

struct RoutineHandle {
  uint32_t slot = UINT32_MAX;
  uint32_t generation = 0;
  bool valid() const { return slot != UINT32_MAX; }
  bool operator==(const RoutineHandle&) const = default;
};

class Routine {
 public:
  struct promise_type {
    uint32_t slot = UINT32_MAX;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

enum class WaitKind { GameSeconds, RealSeconds, NextFrame, EndOfFrame, NextPhysicsStep, Until };

struct RoutineWait {
  WaitKind kind;
  double amount = 0;
  std::function<bool()> predicate;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// Waits; a wait of zero or fewer seconds resumes on the next frame.
inline RoutineWait seconds(double t) { return {WaitKind::GameSeconds, t, {}}; }
inline RoutineWait realSeconds(double t) { return {WaitKind::RealSeconds, t, {}}; }
inline RoutineWait nextFrame() { return {WaitKind::NextFrame, 0, {}}; }
inline RoutineWait endOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
inline RoutineWait nextPhysicsStep() { return {WaitKind::NextPhysicsStep, 0, {}}; }
// Checked once a frame, after the timed calls; resumes on the first true.
inline RoutineWait waitUntil(std::function<bool()> predicate) { return {WaitKind::Until, 0, std::move(predicate)}; }

}  // namespace qv
