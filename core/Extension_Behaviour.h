#pragma once
// Deferred calls. The frame-based waits belong to the given component: they
// end without running the action when its object is deactivated or destroyed
// first. The delayed call is run by the tween library and outlives it.
#include <functional>

namespace qv {

class Component;

class Extension_Behaviour {
 public:
  // Runs `action` once, at the end of the current frame.
  static void DoOnNextFrame(Component& behaviour, std::function<void()> action);
  // frameAmount <= 0 runs `action` inside the call; otherwise after that many frame ends.
  static void DoAfterFrames(Component& behaviour, std::function<void()> action, int frameAmount);
  // After `delay` seconds of real time with ignoreTimeScale, of game time otherwise.
  static void DoDelayed(Component& behaviour, float delay, std::function<void()> action, bool ignoreTimeScale);
};

}  // namespace qv
