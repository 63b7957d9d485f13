#pragma once
// The ghost of the player's best run of a level. From the start of play the
// player's body and hammer are recorded (two transform recorders); a win
// faster than the kept best replaces it in the data folder, a loss or a slower
// win changes nothing. When a best run is kept, the ghost (translucent copies
// of the body and hammer, driven by two transform playbacks) retraces it from
// the start of play, in its own depth plane just behind the player, and hides
// when it has finished. A file that cannot be read is refused with a warning
// and the level plays without a ghost.
#include <memory>
#include <optional>
#include <string>

#include "game/VLM_GhostStore.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class SceneObject;
class Behaviour_TransformRecorder;
class Behaviour_TransformPlayback;
struct Data_TransformRecord;

class Behaviour_VLM_BestRunGhost : public Component {
 public:
  static void describe(Schema<Behaviour_VLM_BestRunGhost>& s);

  void onFirstFrame() override;
  void onFrame() override;
  void onDestroy() override;

  // Starts recording (and the ghost, when there is a best run); once per attempt.
  void BeginRun();

  // The level's name: _level, or the scene's name when that is empty.
  std::string level() const;
  const std::optional<VLM_GhostRun>& best() const { return best_; }
  bool ghostPlaying() const { return ghostShown_; }

  std::string _level;
  Ref<Behaviour_TransformRecorder> _bodyRecorder;
  Ref<Behaviour_TransformRecorder> _hammerRecorder;
  Ref<Behaviour_TransformPlayback> _bodyPlayback;
  Ref<Behaviour_TransformPlayback> _hammerPlayback;
  Ref<SceneObject> _ghost;
  float _ghostDepth = 0.8f;  // how far behind the player's plane the ghost runs

 private:
  void loadBest();
  void startGhost();
  void hideGhost();
  void won();
  void lost();
  void stopRecording();
  std::optional<std::filesystem::path> file() const;

  std::optional<VLM_GhostRun> best_;
  std::shared_ptr<Data_TransformRecord> bodyRun_, hammerRun_;
  bool runStarted_ = false, recording_ = false, ghostShown_ = false, subscribed_ = false;
};

}  // namespace qv
