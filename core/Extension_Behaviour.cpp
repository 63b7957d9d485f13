/*
 * Offers two ways to postpone an action: a routine on the component that counts frame ends, or a
 * timer in the tween library.
 */
#include "core/Extension_Behaviour.h"

#include <utility>

#include "platform/runtime/Component.h"
#include "platform/tween/Tweens.h"

namespace qv {
namespace {

// Parameters are copied into the routine's frame, so the action lives as long as the wait.
Routine afterFrameEnds(std::function<void()> action, int frameEnds) {
  // A count of 1 resumes at the next frame end to come, and 3 at the third.
  for (int i = 0; i < frameEnds; ++i) co_await endOfFrame();
  if (action) action();
}

}  // namespace

void Extension_Behaviour::DoOnNextFrame(Component& behaviour, std::function<void()> action) {
  behaviour.startRoutine(afterFrameEnds(std::move(action), 1));
}

void Extension_Behaviour::DoAfterFrames(Component& behaviour, std::function<void()> action, int frameAmount) {
  // Handled before any routine is started, so the action has finished when the call returns.
  if (frameAmount <= 0) {
    if (action) action();
    return;
  }
  behaviour.startRoutine(afterFrameEnds(std::move(action), frameAmount));
}

void Extension_Behaviour::DoDelayed(Component& behaviour, float delay, std::function<void()> action,
                                    bool ignoreTimeScale) {
  // The component serves only to reach the runtime's tween system.
  behaviour.runtime().system<Tweens>().delayedCall(double(delay), std::move(action), ignoreTimeScale);
}

}  // namespace qv
