/*
 * Turns two-finger gestures into a series of distance changes. The first callback with two fingers
 * only calls StartClamp(); later ones reach sample(), which updates _clampValue and closes a slot
 * that reopenSampleSlot() opens again after kSampleGap. A lifted finger schedules DisableClamp(),
 * which zeroes the value, raises onClampExit and readies the state for the next pinch.
 */
#include "character/Behaviour_PinchInput.h"

#include "platform/input/InputState.h"
#include "platform/input/TouchInput.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"

namespace qv {
namespace {
constexpr double kSampleGap = 0.1;  // seconds, unscaled
}

void Behaviour_PinchInput::describe(Schema<Behaviour_PinchInput>& s) {
  using T = Behaviour_PinchInput;
  s.field("_clampValue", &T::_clampValue).field("_isFirtTouch", &T::_isFirtTouch).field("_lastClamp", &T::_lastClamp);
  s.hook("onClampEnter", &T::onClampEnter).hook("onClampExit", &T::onClampExit);
  s.op("Setup", &T::Setup).op("StartClamp", &T::StartClamp).op("DisableClamp", &T::DisableClamp);
}

void Behaviour_PinchInput::onFirstFrame() {
  TouchInput& touch = runtime().system<InputState>().touchInput();
  touch.onGesture += {this, &Behaviour_PinchInput::CheckClamp};
  touch.onFingerUp += {this, &Behaviour_PinchInput::EndInput};
  subscribed_ = true;
  _inClamp = false;
}

void Behaviour_PinchInput::onDestroy() {
  // A component destroyed before its first frame has attached nothing, so there is nothing to
  // detach.
  if (!subscribed_) return;
  TouchInput& touch = runtime().system<InputState>().touchInput();
  touch.onGesture -= {this, &Behaviour_PinchInput::CheckClamp};
  touch.onFingerUp -= {this, &Behaviour_PinchInput::EndInput};
}

void Behaviour_PinchInput::StartClamp() {
  _inClamp = true;
  onClampEnter.raise();
}

void Behaviour_PinchInput::CheckClamp(const std::vector<Finger>& fingers) {
  if (fingers.size() != 2) return;
  if (!_inClamp) {
    StartClamp();
    return;
  }
  if (!_inDelayCall) sample(fingers[0], fingers[1]);
}

void Behaviour_PinchInput::sample(const Finger& a, const Finger& b) {
  const float distance = (a.screenPosition - b.screenPosition).length();
  // The first sample of a pinch has nothing to compare with, so it becomes its own reference: a
  // distance of 300 gives a change of 0, not 300, and a following 320 gives 20.
  if (_isFirtTouch) {
    _lastClamp = distance;
    _isFirtTouch = false;
  }
  _clampValue = distance - _lastClamp;
  _lastClamp = distance;
  _inDelayCall = true;
  startRoutine(reopenSampleSlot());
}

Routine Behaviour_PinchInput::reopenSampleSlot() {
  co_await realSeconds(kSampleGap);
  _inDelayCall = false;
}

void Behaviour_PinchInput::EndInput(const Finger&) {
  // The two fingers seldom lift at the same instant. Dropping the pending call means a second lift
  // within the gap restarts the wait, and the pinch ends once instead of twice.
  cancelCalls("DisableClamp");
  callLater("DisableClamp", float(kSampleGap));
}

void Behaviour_PinchInput::DisableClamp() {
  _clampValue = 0;
  onClampExit.raise();
  _inClamp = false;
  _isFirtTouch = true;
}

}  // namespace qv
