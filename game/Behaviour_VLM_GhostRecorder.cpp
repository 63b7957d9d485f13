/*
 * Runs recording and playback as routines that share one handle and one stop flag. The Begin
 * methods check that nothing is running and that an asset is set, then start launches the routine,
 * which looks at the flag on each step and calls finish as it ends. The asset's three lists are
 * matched by index: sample appends to them, and showFrame turns one index back into short tweens.
 */
#include "game/Behaviour_VLM_GhostRecorder.h"

#include "game/Data_VLM_Recording.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"
#include "platform/tween/Tweens.h"

namespace qv {
namespace {
constexpr double kSampleTweenTime = 0.01;
}

void Behaviour_VLM_GhostRecorder::describe(Schema<Behaviour_VLM_GhostRecorder>& s) {
  using T = Behaviour_VLM_GhostRecorder;
  s.field("_recordData", &T::_recordData)
      .field("_recordPlayer", &T::_recordPlayer)
      .field("_recordHammer", &T::_recordHammer)
      .field("_playbackPlayer", &T::_playbackPlayer)
      .field("_playbackHammer", &T::_playbackHammer)
      .field("_stop", &T::_stop);
  s.op("BeginRecording", &T::BeginRecording).op("BeginPlayback", &T::BeginPlayback).op("Stop", &T::Stop);
}

// A routine ended by its object's deactivation leaves a stale handle behind.
bool Behaviour_VLM_GhostRecorder::isRunning() const {
  return _routine.valid() && runtime().routines().running(_routine);
}

void Behaviour_VLM_GhostRecorder::start(Routine routine) {
  // A stop request left by a routine that was ended from outside must not end this one.
  _stop = false;
  RoutineHandle handle = startRoutine(std::move(routine));
  // If the routine ends inside startRoutine, as playback of an empty recording can before its
  // first wait, finish has already cleared `_routine`. Storing the handle only while it runs keeps
  // a dead one out.
  if (runtime().routines().running(handle)) _routine = handle;
}

// Called just before co_return. Clearing the handle makes isRunning false at once, while the
// routine itself is still on its way out.
void Behaviour_VLM_GhostRecorder::finish() {
  _stop = false;
  _routine = {};
}

void Behaviour_VLM_GhostRecorder::BeginRecording() {
  if (isRunning()) return;
  if (!_recordData) {
    Log::error("Behaviour_VLM_GhostRecorder on '" + name() + "' has no _recordData set");
    return;
  }
  // The old samples go only after both checks, so a call during this component's own playback
  // leaves the data being read untouched.
  _recordData->position = {};
  _recordData->scale = {};
  _recordData->rotation = {};
  start(recordRoutine());
}

void Behaviour_VLM_GhostRecorder::BeginPlayback() {
  if (isRunning()) return;
  if (!_recordData) {
    Log::error("Behaviour_VLM_GhostRecorder on '" + name() + "' has no _recordData set");
    return;
  }
  start(playbackRoutine());
}

void Behaviour_VLM_GhostRecorder::Stop() {
  // This is only a request: isRunning stays true until the routine resumes and sees it.
  if (isRunning()) _stop = true;
}

void Behaviour_VLM_GhostRecorder::sample(Data_VLM_Recording& data) const {
  Transform* player = _recordPlayer.get();
  Transform* hammer = _recordHammer.get();
  if (!player || !hammer) {
    Log::error("Behaviour_VLM_GhostRecorder on '" + name() + "' needs _recordPlayer and _recordHammer");
    return;
  }
  // All three values are appended together or not at all, so one index stands for one moment.
  // Steps with a missing transform add nothing, and playback closes over that gap.
  data.position.push_back(player->position());
  data.scale.push_back(hammer->localScale());
  data.rotation.push_back(hammer->rotation());
}

Routine Behaviour_VLM_GhostRecorder::recordRoutine() {
  // The asset is held here too, so a new asset assigned meanwhile does not mix two runs.
  std::shared_ptr<Data_VLM_Recording> data = _recordData;
  while (true) {
    // Tested before sampling, so a stop adds no further sample.
    if (_stop) {
      finish();
      co_return;
    }
    sample(*data);
    co_await nextPhysicsStep();
  }
}

// The caller must keep `frame` below the number of positions. The other two lists are tested here,
// so shorter ones just leave the hammer's rotation or scale as it is.
void Behaviour_VLM_GhostRecorder::showFrame(const Data_VLM_Recording& data, size_t frame) const {
  Transform* player = _playbackPlayer.get();
  Transform* hammer = _playbackHammer.get();
  if (!player || !hammer) {
    Log::error("Behaviour_VLM_GhostRecorder on '" + name() + "' needs _playbackPlayer and _playbackHammer");
    return;
  }
  Tweens& tweens = runtime().system<Tweens>();
  Vec3 p = data.position[frame];
  // The ghost keeps its own depth, so it runs beside the player instead of inside it.
  tweens.move(*player, {p.x, p.y, player->position().z}, kSampleTweenTime);
  if (frame < data.rotation.size())
    tweens.rotateEuler(*hammer, data.rotation[frame].euler(), kSampleTweenTime, TurnMode::Shortest);
  if (frame < data.scale.size()) tweens.scale(*hammer, data.scale[frame], kSampleTweenTime);
}

Routine Behaviour_VLM_GhostRecorder::playbackRoutine() {
  std::shared_ptr<Data_VLM_Recording> data = _recordData;
  for (size_t frame = 0;; ++frame) {
    // Three positions are shown as frames 0, 1 and 2, and the fourth pass ends the run. The size
    // is read on each pass, so a list that shrinks meanwhile ends playback early.
    if (_stop || frame >= data->position.size()) {
      finish();
      co_return;
    }
    showFrame(*data, frame);
    co_await nextPhysicsStep();
  }
}

}  // namespace qv
