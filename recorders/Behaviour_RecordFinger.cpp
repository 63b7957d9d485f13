/*
 * Appends one Finger to the shared _fingers record for each RecordFinger call, made by onFrame or
 * by the routine that StartRecord begins. StartRecord does nothing while _recordFromStart is set,
 * so a frame is not recorded by both.
 */
#include "recorders/Behaviour_RecordFinger.h"

#include "platform/input/InputState.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"
#include "recorders/Data_FingerRecord.h"

namespace qv {

void Behaviour_RecordFinger::describe(Schema<Behaviour_RecordFinger>& s) {
  using T = Behaviour_RecordFinger;
  s.field("_recordFromStart", &T::_recordFromStart).field("_fingers", &T::_fingers).field("_recording", &T::_recording);
  s.op("RecordFinger", &T::RecordFinger).op("StartRecord", &T::StartRecord).op("StopRecord", &T::StopRecord);
}

void Behaviour_RecordFinger::onFrame() {
  if (_recordFromStart) RecordFinger();
}

void Behaviour_RecordFinger::RecordFinger() {
  if (!_fingers) {
    Log::error("Behaviour_RecordFinger on '" + name() + "' has no _fingers record to write");
    return;
  }
  const auto& fingers = runtime().system<InputState>().touchInput().fingers();
  if (fingers.empty()) {
    // A frame without touches still gets an entry, marked by age -1, so that the record's index
    // keeps pace with the frames.
    Finger none;
    none.ghost = true;
    none.age = -1;
    _fingers->AddFinger(none);
    return;
  }
  Finger f = copyRecordedFields(fingers.front());
  // The mark goes on the copy; the live finger in the touch input is unchanged.
  f.ghost = true;
  _fingers->AddFinger(f);
}

void Behaviour_RecordFinger::StartRecord() {
  if (_recordFromStart) return;
  _recording = true;
  // Ending the earlier routine keeps a repeated StartRecord from running two loops that each add a
  // finger per frame.
  stopRoutine(_routine);
  _routine = startRoutine(recording());
}

void Behaviour_RecordFinger::StopRecord() {
  _recording = false;
  stopRoutine(_routine);
  _routine = {};
}

Routine Behaviour_RecordFinger::recording() {
  while (_recording) {
    RecordFinger();
    co_await endOfFrame();
  }
}

}  // namespace qv
