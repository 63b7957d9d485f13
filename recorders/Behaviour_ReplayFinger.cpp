/*
 * Plays a private copy of the recorded fingers into the touch input, one entry per ReplayFinger
 * call, with frameCounter as the cursor. The copy is built once by prepare, on the first frame or
 * on the first ReplayFinger call, whichever comes first.
 */
#include "recorders/Behaviour_ReplayFinger.h"

#include "platform/input/InputState.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"
#include "recorders/Data_FingerRecord.h"

namespace qv {

void Behaviour_ReplayFinger::describe(Schema<Behaviour_ReplayFinger>& s) {
  using T = Behaviour_ReplayFinger;
  s.field("_replayFromStart", &T::_replayFromStart).field("_fingers", &T::_fingers).field("frameCounter", &T::frameCounter);
  s.op("ReplayFinger", &T::ReplayFinger);
}

void Behaviour_ReplayFinger::onFirstFrame() {
  if (!prepared_) prepare();
}

void Behaviour_ReplayFinger::prepare() {
  // Set even when the record is missing, so the error is logged once; the empty copy then makes
  // replayOver true.
  prepared_ = true;
  _fingersCopy.clear();
  if (!_fingers) {
    Log::error("Behaviour_ReplayFinger on '" + name() + "' has no _fingers record to replay");
  } else {
    _fingersCopy.reserve(_fingers->recordedFingers().size());
    for (const Finger& f : _fingers->recordedFingers()) _fingersCopy.push_back(copyRecordedFields(f));
  }
  frameCounter = 0;
}

void Behaviour_ReplayFinger::onFrame() {
  if (_replayFromStart) ReplayFinger();
}

void Behaviour_ReplayFinger::ReplayFinger() {
  if (!prepared_) prepare();
  if (replayOver()) return;
  const Finger& f = _fingersCopy[size_t(frameCounter)];
  TouchInput& touch = runtime().system<InputState>().touchInput();
  // Clearing also happens for an empty frame, or the last finger would linger after it lifted.
  touch.clearFingers();
  if (f.age >= 0) {
    // The finger is added before the events, so listeners that query the touch input find it
    // there.
    touch.addFinger(f);
    if (f.tap) touch.onFingerTap.raise(f);
    if (f.swipe) touch.onFingerSwipe.raise(f);
    // A change between lastSet and set marks an edge: false to true raises down, true to false
    // raises up, and true to true raises just the update.
    if (f.set && !f.lastSet) touch.onFingerDown.raise(f);
    touch.onFingerUpdate.raise(f);
    if (!f.set && f.lastSet) touch.onFingerUp.raise(f);
  }
  ++frameCounter;
}

}  // namespace qv
