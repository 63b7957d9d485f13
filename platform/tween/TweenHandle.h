#pragma once
// A caller's view of one tween. It names the tween by pool slot and
// generation, so it stays safe to use after the tween ended, after its slot
// was reused and after the Tweens system itself was reset: it then reads as
// not running and every call does nothing.
#include <cstdint>
#include <functional>

#include "platform/runtime/Ref.h"
#include "platform/tween/EasingCurve.h"
#include "platform/tween/TweenOptions.h"

namespace qv {

class Tween;
class Tweens;

class TweenHandle {
 public:
  TweenHandle() = default;

  // True from creation (delay included) until it completes or is stopped.
  bool running() const;
  // Stops where it is, leaving the value as it stands and running no
  // completion; with `complete`, jumps to the end value and completes now.
  void stop(bool complete = false);

  TweenHandle& ease(EasingCurve curve);
  // Seconds to wait, in the tween's own time, before reading the start value
  // and moving. Only before the tween has started.
  TweenHandle& delay(double seconds);
  // Follow unscaled time, so a time scale of 0 does not freeze it.
  TweenHandle& realTime(bool on = true);
  // Runs once, after the last update has set the exact end value.
  TweenHandle& onComplete(std::function<void()> fn);
  // Runs after every update with the eased progress (0 to 1, beyond for
  // curves that overshoot).
  TweenHandle& onUpdate(std::function<void(float)> fn);
  // Plays `count` passes (below 0: forever, 0 and 1: once).
  TweenHandle& loops(int count, LoopKind kind = LoopKind::Repeat);
  // Reads the duration given at creation as a speed, in units per second
  // (degrees per second for rotations); the duration becomes distance / speed,
  // measured when the tween starts. Only before the tween has started.
  TweenHandle& bySpeed(bool on = true);
  // Ends the tween quietly once `owner` is destroyed, for tweens whose
  // callbacks reach into a component or another runtime-owned object.
  TweenHandle& tieTo(Trackable& owner);

 private:
  friend class Tweens;
  TweenHandle(Tweens& owner, uint32_t slot, uint32_t generation);
  Tween* tween() const;

  Ref<Tweens> owner_;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace qv
