/*
 * Moves the target objects through the tracks of a transform record, pairing object i with track
 * i. StartPlaybackFromFrame collects the objects and starts the playing routine, which calls
 * playFrame once per physics step and advances _currentFrame. StopPlayback just sets a flag that
 * the routine reads at its next step, and ResumePlayback starts again from the frame reached.
 */
#include "recorders/Behaviour_TransformPlayback.h"

#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"
#include "platform/tween/Tweens.h"
#include "recorders/Data_TransformRecord.h"
#include "recorders/RecordedObjects.h"

namespace qv {

void Behaviour_TransformPlayback::describe(Schema<Behaviour_TransformPlayback>& s) {
  using T = Behaviour_TransformPlayback;
  s.field("_transformData", &T::_transformData)
      .field("_targetTransform", &T::_targetTransform)
      .field("_playPosition", &T::_playPosition)
      .field("_playRotation", &T::_playRotation)
      .field("_playScale", &T::_playScale)
      .field("_getAllChildren", &T::_getAllChildren)
      .field("_tweenAdjustTime", &T::_tweenAdjustTime)
      .field("stop", &T::stop)
      .field("_currentFrame", &T::_currentFrame);
  s.op("StartPlayback", &T::StartPlayback)
      .op("StartPlaybackFromFrame", &T::StartPlaybackFromFrame)
      .op("ResumePlayback", &T::ResumePlayback)
      .op("StopPlayback", &T::StopPlayback);
}

// A valid handle is not enough, because it can outlive a routine that has ended, so the scheduler
// is asked too.
bool Behaviour_TransformPlayback::isPlaying() const {
  return _routine.valid() && runtime().routines().running(_routine);
}

void Behaviour_TransformPlayback::StartPlayback() { StartPlaybackFromFrame(0); }

void Behaviour_TransformPlayback::StartPlaybackFromFrame(int frame) {
  if (isPlaying()) {
    Log::error("Playback Already Playing");
    return;
  }
  if (!_transformData) {
    Log::error("Behaviour_TransformPlayback on '" + name() + "' has no _transformData to play");
    return;
  }
  // The objects must come in the same order as when they were recorded, since tracks are matched
  // by index alone.
  _transforms = recordedObjects(_targetTransform.get(), _getAllChildren);
  RoutineHandle handle = startRoutine(playing(_transformData, frame));
  // A routine can finish inside startRoutine, for instance when the record holds a single sample.
  // Storing its handle unchecked would undo the reset made by the routine itself.
  _routine = runtime().routines().running(handle) ? handle : RoutineHandle{};
}

// After a playback that ran to its end, _currentFrame still points at the last sample, so resuming
// plays that one again.
void Behaviour_TransformPlayback::ResumePlayback() { StartPlaybackFromFrame(_currentFrame); }

void Behaviour_TransformPlayback::StopPlayback() {
  if (!isPlaying()) {
    Log::error("No Playback Playing");
    return;
  }
  stop = true;
}

bool Behaviour_TransformPlayback::playFrame(const Data_TransformRecord& data) {
  Tweens& tweens = runtime().system<Tweens>();
  const double duration = _tweenAdjustTime;
  // A negative start frame plays sample 0 until the counter has climbed past it.
  const auto frame = size_t(std::max(0, _currentFrame));
  bool allDone = true;
  // A channel is done once the frame is at or past its last sample (an empty channel is done).
  auto channel = [&](bool play, size_t count, auto&& tween) {
    // A channel that is switched off never holds up the end of playback.
    if (!play) return;
    // With 3 samples, frames 0 and 1 start a tween and keep playback going, frame 2 starts the
    // last tween and counts as done, and later frames start none.
    if (frame < count) tween();
    if (frame + 1 < count) allDone = false;
  };
  for (size_t i = 0; i < _transforms.size() && i < data.transforms.size(); ++i) {
    Transform* t = _transforms[i].get();
    // A destroyed object is skipped and does not keep playback alive.
    if (!t) continue;
    const TransformData& track = data.transforms[i];
    channel(_playPosition, track.position.size(), [&] { tweens.move(*t, track.position[frame], duration); });
    channel(_playRotation, track.rotation.size(),
            [&] { tweens.rotateEuler(*t, track.rotation[frame].euler(), duration, TurnMode::Shortest); });
    channel(_playScale, track.scale.size(), [&] { tweens.scale(*t, track.scale[frame], duration); });
  }
  return allDone;
}

Routine Behaviour_TransformPlayback::playing(std::shared_ptr<Data_TransformRecord> data, int from) {
  // Clears a stop request left over from a run that ended before it could read it.
  stop = false;
  _currentFrame = from;
  while (true) {
    if (stop) {
      // _currentFrame is the next sample to play, where a resume goes on.
      _routine = {};
      co_return;
    }
    if (playFrame(*data)) {
      _routine = {};
      co_return;
    }
    ++_currentFrame;
    co_await nextPhysicsStep();
  }
}

}  // namespace qv
