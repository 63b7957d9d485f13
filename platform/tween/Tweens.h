#pragma once
// The tween system: one per runtime (`runtime.system<Tweens>()`, made on
// first use and destroyed with the runtime), advanced in the frame's update step
// after the timed calls and routines. Tweens run in creation order, so when
// two drive the same value the later one wins; none cancels another.
//
// A tween created during a frame before the update step moves in that same
// frame; one created inside a tween callback, in posted work or later in the
// frame first moves in the next frame. Game-time tweens follow the frame's
// scaled delta (a time scale of 0 freezes them, delays included), real-time
// ones the unscaled delta. Start values are read when the delay is over.
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/EasingCurve.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenOptions.h"

namespace qv {

class Tweens : public RuntimeSystem, public Trackable {
 public:
  ~Tweens() override;
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // Tweens bound to a transform hold it weakly and end quietly, without
  // callbacks, when it is destroyed. `local` moves the local position.
  TweenHandle move(Transform& target, Vec3 to, double duration, bool local = false);
  // Moves one coordinate only; the other two stay free.
  TweenHandle moveAxis(Transform& target, Axis axis, float to, double duration, bool local = false);
  // In FullTurns mode the target is read as its Euler angles (each in [0, 360)).
  TweenHandle rotate(Transform& target, Quat to, double duration, TurnMode mode = TurnMode::Shortest,
                     bool local = false);
  TweenHandle rotateEuler(Transform& target, Vec3 degrees, double duration, TurnMode mode = TurnMode::Shortest,
                          bool local = false);
  // Always the local scale.
  TweenHandle scale(Transform& target, Vec3 to, double duration);
  // The start colour is read through `get` when the tween starts. Both
  // functions are required; tie the tween to their owner with tieTo.
  TweenHandle color(std::function<Color()> get, std::function<void(Color)> set, Color to, double duration);
  TweenHandle value(float from, float to, double duration, std::function<void(float)> onValue);
  // Runs `fn` once after `delay` seconds; a delay of 0 runs it in the next
  // update step, never inside this call.
  TweenHandle delayedCall(double delay, std::function<void()> fn, bool realTime = false);

  // Stops, where they are and without completion, the tweens bound or tied to `target`.
  void stopAll(const Trackable& target);
  void stopAll();
  // Tweens created and not yet ended, waiting ones included.
  size_t running() const { return alive_; }

  void onUpdate() override;

 private:
  friend class Runtime;
  friend class TweenHandle;
  explicit Tweens(Runtime& runtime);

  Tween& acquire(TweenKind kind, double duration, uint32_t& slot);
  TweenHandle handleFor(uint32_t slot) { return TweenHandle(*this, slot, slots_[slot].generation); }
  TweenHandle transformTween(TweenKind kind, Transform& target, TweenValue to, double duration, bool local);
  Tween* find(uint32_t slot, uint32_t generation);
  void advance(Tween& t, double dt);
  void begin(Tween& t);
  void finish(Tween& t);
  void end(Tween& t);
  void stop(Tween& t, bool complete);
  void release(uint32_t slot);

  Runtime& runtime_;
  std::deque<Tween> slots_;  // a deque, so records stay put while callbacks add tweens
  std::vector<uint32_t> free_;
  std::vector<uint32_t> active_;
  std::vector<uint32_t> pending_;  // created since the last update step began
  size_t alive_ = 0;
  bool updating_ = false;
};

}  // namespace qv
