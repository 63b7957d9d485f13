/*
 * Appends transform samples of the target objects to a shared record, one track per object,
 * matched by index. StartRecording fixes the object list, makes sure there are enough tracks and
 * starts a routine that samples and then waits for the next physics step. StopRecording asks that
 * routine to end, while EraseAllData ends it at once and empties the record.
 */
#include "recorders/Behaviour_TransformRecorder.h"

#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"
#include "recorders/Data_TransformRecord.h"
#include "recorders/RecordedObjects.h"

namespace qv {

void Behaviour_TransformRecorder::describe(Schema<Behaviour_TransformRecorder>& s) {
  using T = Behaviour_TransformRecorder;
  s.field("_transformData", &T::_transformData)
      .field("_targetTransform", &T::_targetTransform)
      .field("_recordPosition", &T::_recordPosition)
      .field("_recordRotation", &T::_recordRotation)
      .field("_recordScale", &T::_recordScale)
      .field("_getAllChildren", &T::_getAllChildren)
      .field("_stop", &T::_stop);
  s.op("StartRecording", &T::StartRecording)
      .op("StopRecording", &T::StopRecording)
      .op("EraseAllData", &T::EraseAllData);
}

// A routine ended by its object's deactivation leaves a stale handle behind.
bool Behaviour_TransformRecorder::isRecording() const {
  return _routine.valid() && runtime().routines().running(_routine);
}

void Behaviour_TransformRecorder::StartRecording() {
  if (isRecording()) {
    Log::error("Already Recording");
    return;
  }
  if (!_transformData) {
    Log::error("Behaviour_TransformRecorder on '" + name() + "' has no _transformData to record into");
    return;
  }
  _transforms = recordedObjects(_targetTransform.get(), _getAllChildren);
  // With 3 objects and 1 track, 2 tracks are added; with 1 object and 3 tracks the result is -2,
  // which AddTransform ignores. Tracks that already hold samples are kept, so a new run appends to
  // them.
  const int missing = int(_transforms.size()) - int(_transformData->transforms.size());
  _transformData->AddTransform(missing);
  RoutineHandle handle = startRoutine(recording(_transformData));
  // The handle is kept just when the routine is really running, so a start that did not take
  // leaves the recorder idle.
  _routine = runtime().routines().running(handle) ? handle : RoutineHandle{};
}

void Behaviour_TransformRecorder::StopRecording() {
  if (isRecording()) _stop = true;
}

void Behaviour_TransformRecorder::EraseAllData() {
  // The routine is stopped directly rather than through _stop, so the recorder is idle before the
  // tracks disappear.
  if (isRecording()) stopRoutine(_routine);
  _routine = {};
  _stop = false;
  if (_transformData) _transformData->EraseAllData();
}

void Behaviour_TransformRecorder::sample(Data_TransformRecord& data) const {
  // Both bounds are needed because the record is shared and may lose tracks during a run.
  for (size_t i = 0; i < _transforms.size() && i < data.transforms.size(); ++i) {
    Transform* t = _transforms[i].get();
    if (!t) continue;  // destroyed while recorded: its track just stops growing
    TransformData& track = data.transforms[i];
    // The flags are read at each sample. Changing one during a run leaves the lists of a track
    // with different lengths, and equal indexes then no longer mean the same step.
    if (_recordPosition) track.position.push_back(t->position());
    if (_recordRotation) track.rotation.push_back(t->rotation());
    if (_recordScale) track.scale.push_back(t->localScale());
  }
}

Routine Behaviour_TransformRecorder::recording(std::shared_ptr<Data_TransformRecord> data) {
  // The record is held here, so a record assigned meanwhile does not mix two runs.
  _stop = false;
  while (true) {
    if (_stop) {
      _stop = false;
      _routine = {};
      co_return;
    }
    sample(*data);
    co_await nextPhysicsStep();
  }
}

}  // namespace qv
