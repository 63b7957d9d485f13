/*
 * Ties recording, storing and replaying of a level's best run to the game manager's play, win and
 * lose events. The stored run is loaded before the events are subscribed to, so it is ready when
 * play begins. The start of play points both recorders at fresh records and, if a best run exists,
 * gives the playbacks shifted copies of it. A win ends the recording and compares step counts; a
 * shorter run is saved first and then becomes the best in memory. The flags runStarted_,
 * recording_ and ghostShown_ keep repeated events from doing this work twice.
 */
#include "game/Behaviour_VLM_BestRunGhost.h"

#include <algorithm>

#include <cstdio>

#include "core/GameManager.h"
#include "platform/app/GameDataFolder.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"
#include "recorders/Behaviour_TransformPlayback.h"
#include "recorders/Behaviour_TransformRecorder.h"
#include "recorders/Data_TransformRecord.h"

namespace qv {
namespace {

std::string secondsText(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", s);
  return text;
}

// The hammer is the body's sibling in the rig.
Transform* hammerOf(Transform* body) {
  // A null body is accepted and gives null, so BeginRun can pass on a missing player and test
  // everything in one place.
  if (!body || !body->parent()) return nullptr;
  for (Transform* t : body->parent()->children())
    if (t->object().name() == "Hammer") return t;
  return nullptr;
}

// Works on a copy of the track, so the shift in z does not reach the stored best run or add up: at
// depth 0.8 a point at z 0 plays at 0.8, while the kept one stays at 0.
std::shared_ptr<Data_TransformRecord> playable(const TransformData& track, float depth) {
  auto record = std::make_shared<Data_TransformRecord>();
  record->transforms.push_back(track);
  for (Vec3& p : record->transforms[0].position) p.z += depth;
  return record;
}

}  // namespace

void Behaviour_VLM_BestRunGhost::describe(Schema<Behaviour_VLM_BestRunGhost>& s) {
  using T = Behaviour_VLM_BestRunGhost;
  s.field("_level", &T::_level)
      .field("_bodyRecorder", &T::_bodyRecorder)
      .field("_hammerRecorder", &T::_hammerRecorder)
      .field("_bodyPlayback", &T::_bodyPlayback)
      .field("_hammerPlayback", &T::_hammerPlayback)
      .field("_ghost", &T::_ghost)
      .field("_ghostDepth", &T::_ghostDepth);
  s.op("BeginRun", &T::BeginRun);
}

std::string Behaviour_VLM_BestRunGhost::level() const { return _level.empty() ? object().scene().name() : _level; }

// Empty when there is no data folder or the level name cannot serve as a file name; won() then
// saves nothing.
std::optional<std::filesystem::path> Behaviour_VLM_BestRunGhost::file() const {
  auto folder = GameDataFolder::get();
  if (!folder || !isGhostLevelName(level())) return std::nullopt;
  return ghostFile(*folder, level());
}

void Behaviour_VLM_BestRunGhost::onFirstFrame() {
  if (SceneObject* ghost = _ghost.get()) ghost->setActive(false);
  // Must come before the BeginRun below, which starts the ghost only if best_ is already filled.
  loadBest();
  GameManager* gm = GameManager::instance.get();
  if (!gm) {
    Log::warning("Behaviour_VLM_BestRunGhost on '" + name() + "' finds no GameManager; the run is not recorded");
    return;
  }
  gm->OnPlay += Delegate<void()>(this, &Behaviour_VLM_BestRunGhost::BeginRun);
  gm->OnWin += Delegate<void()>(this, &Behaviour_VLM_BestRunGhost::won);
  gm->OnLose += Delegate<void()>(this, &Behaviour_VLM_BestRunGhost::lost);
  subscribed_ = true;
  // Play may have begun before the subscription above, and that event would be missed. Should
  // OnPlay still follow, runStarted_ turns the second call away.
  if (gm->gameState == GameState::Play) BeginRun();
}

void Behaviour_VLM_BestRunGhost::onDestroy() {
  if (!subscribed_) return;
  // The manager is looked up again because it may already be gone when this component is
  // destroyed.
  if (GameManager* gm = GameManager::instance.get()) {
    gm->OnPlay -= Delegate<void()>(this, &Behaviour_VLM_BestRunGhost::BeginRun);
    gm->OnWin -= Delegate<void()>(this, &Behaviour_VLM_BestRunGhost::won);
    gm->OnLose -= Delegate<void()>(this, &Behaviour_VLM_BestRunGhost::lost);
  }
  subscribed_ = false;
}

void Behaviour_VLM_BestRunGhost::loadBest() {
  // Cleared first, so that the early returns below leave the level without a best run.
  best_.reset();
  if (!GameDataFolder::get()) return;
  if (!isGhostLevelName(level())) {
    Log::warning("Ghost: the level name \"" + level() + "\" cannot name a file; its best run is not kept");
    return;
  }
  // file() can be dereferenced here because the folder and the level name, its two conditions,
  // were checked just above.
  const auto path = *file();
  VLM_GhostLoad load = loadGhost(path, level(), time().physicsStep);
  if (!load.refused.empty())
    Log::warning("Ghost: " + path.string() + " is refused (" + load.refused + "); " + level() + " plays without a ghost");
  best_ = std::move(load.run);
}

void Behaviour_VLM_BestRunGhost::BeginRun() {
  if (runStarted_) return;  // a resume after a pause is the same attempt
  // Set before the checks below, so an attempt that lacks a recorder or a player is not tried
  // again on the next OnPlay.
  runStarted_ = true;
  GameManager* gm = GameManager::instance.get();
  Transform* body = gm ? gm->playerTransform() : nullptr;
  Transform* hammer = hammerOf(body);
  Behaviour_TransformRecorder* bodyRecorder = _bodyRecorder.get();
  Behaviour_TransformRecorder* hammerRecorder = _hammerRecorder.get();
  if (!body || !hammer || !bodyRecorder || !hammerRecorder) {
    Log::warning("Behaviour_VLM_BestRunGhost on '" + name() + "' needs the player's body and hammer and two recorders; the run is not recorded");
  } else {
    bodyRun_ = std::make_shared<Data_TransformRecord>();
    hammerRun_ = std::make_shared<Data_TransformRecord>();
    bodyRecorder->_targetTransform = body;
    bodyRecorder->_transformData = bodyRun_;
    hammerRecorder->_targetTransform = hammer;
    hammerRecorder->_transformData = hammerRun_;
    bodyRecorder->StartRecording();
    hammerRecorder->StartRecording();
    // Room for two minutes of steps up front, so that recording a run allocates nothing while
    // it is played (a longer run grows its tracks as it goes).
    const size_t steps = size_t(120.0 / double(std::max(runtime().time().physicsStep, 0.001f)));
    // Runs after StartRecording because it can reserve only in tracks the records already hold,
    // and only for the channels a recorder has switched on. A physics step of 0.02 gives room for
    // 6000 entries; the 0.001 floor keeps a step of zero from dividing by zero.
    auto reserve = [steps](const Behaviour_TransformRecorder& recorder, Data_TransformRecord& run) {
      for (TransformData& track : run.transforms) {
        if (recorder._recordPosition) track.position.reserve(steps);
        if (recorder._recordRotation) track.rotation.reserve(steps);
        if (recorder._recordScale) track.scale.reserve(steps);
      }
    };
    reserve(*bodyRecorder, *bodyRun_);
    reserve(*hammerRecorder, *hammerRun_);
    recording_ = true;
  }
  // Does not depend on the recording: the ghost of an earlier run still plays when this one cannot
  // be recorded.
  if (best_) startGhost();
}

// Needs best_ to be set, which the caller checks. Without both playbacks it returns with
// ghostShown_ still false, so onFrame has nothing to watch.
void Behaviour_VLM_BestRunGhost::startGhost() {
  Behaviour_TransformPlayback* bodyPlayback = _bodyPlayback.get();
  Behaviour_TransformPlayback* hammerPlayback = _hammerPlayback.get();
  if (!bodyPlayback || !hammerPlayback) {
    Log::warning("Behaviour_VLM_BestRunGhost on '" + name() + "' has no playbacks to show its ghost with");
    return;
  }
  if (SceneObject* ghost = _ghost.get()) ghost->setActive(true);
  bodyPlayback->_transformData = playable(best_->body, _ghostDepth);
  hammerPlayback->_transformData = playable(best_->hammer, _ghostDepth);
  bodyPlayback->StartPlayback();
  hammerPlayback->StartPlayback();
  ghostShown_ = true;
}

// The ghost leaves once it has crossed the finish, so it never stands in the player's way.
void Behaviour_VLM_BestRunGhost::onFrame() {
  if (!ghostShown_) return;
  const Behaviour_TransformPlayback* body = _bodyPlayback.get();
  const Behaviour_TransformPlayback* hammer = _hammerPlayback.get();
  // The ghost stays until both tracks have ended; a missing playback counts as ended.
  if ((body && body->isPlaying()) || (hammer && hammer->isPlaying())) return;
  hideGhost();
}

void Behaviour_VLM_BestRunGhost::hideGhost() {
  ghostShown_ = false;
  if (SceneObject* ghost = _ghost.get()) ghost->setActive(false);
}

void Behaviour_VLM_BestRunGhost::stopRecording() {
  if (!recording_) return;
  recording_ = false;
  for (Behaviour_TransformRecorder* r : {_bodyRecorder.get(), _hammerRecorder.get()})
    if (r && r->isRecording()) r->StopRecording();
}

// With recording_ cleared, a win reported after the loss returns at once, so the lost run cannot
// be saved.
void Behaviour_VLM_BestRunGhost::lost() { stopRecording(); }

void Behaviour_VLM_BestRunGhost::won() {
  if (!recording_) return;
  stopRecording();
  // Both records are read at index 0 below, so a recording without a track ends here.
  if (bodyRun_->transforms.empty() || hammerRun_->transforms.empty()) return;
  VLM_GhostRun run{level(), time().physicsStep, bodyRun_->transforms[0], hammerRun_->transforms[0]};
  if (run.steps() == 0 || run.steps() > kMaxGhostSteps) return;
  // Fewer steps means faster, and a tie keeps the old run: against a best of 500 steps, 500
  // changes nothing and 499 replaces it.
  if (best_ && best_->steps() <= run.steps()) return;
  const auto path = file();
  if (!path) return;
  // best_ changes only after the save succeeds, so a failed write leaves the previous best in
  // place.
  try {
    saveGhost(*path, run);
  } catch (const std::exception& e) {
    Log::error("Ghost: the best run of " + level() + " was not kept: " + e.what());
    return;
  }
  Log::info("Ghost: a new best run of " + level() + " (" + secondsText(run.seconds()) + ") is kept in " + path->string());
  best_ = std::move(run);
}

}  // namespace qv
