#pragma once
// Records the player and the hammer into a recording asset, one sample per
// physics step, and plays a recording back on a ghost pair. Only one of the
// two runs at a time; Stop ends the running one at its next step. The data
// lives in the asset for the running game only.
#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
struct Data_VLM_Recording;

class Behaviour_VLM_GhostRecorder : public Component {
 public:
  static void describe(Schema<Behaviour_VLM_GhostRecorder>& s);

  void BeginRecording();
  void BeginPlayback();
  void Stop();

  bool isRunning() const;
  void setRecordData(std::shared_ptr<Data_VLM_Recording> data) { _recordData = std::move(data); }
  void setRecorded(Transform* player, Transform* hammer) { _recordPlayer = player; _recordHammer = hammer; }
  void setPlayback(Transform* player, Transform* hammer) { _playbackPlayer = player; _playbackHammer = hammer; }

 private:
  Routine recordRoutine();
  Routine playbackRoutine();
  void start(Routine routine);
  // Ends the running routine from inside it.
  void finish();
  void sample(Data_VLM_Recording& data) const;
  void showFrame(const Data_VLM_Recording& data, size_t frame) const;

  std::shared_ptr<Data_VLM_Recording> _recordData;
  Ref<Transform> _recordPlayer;
  Ref<Transform> _recordHammer;
  Ref<Transform> _playbackPlayer;
  Ref<Transform> _playbackHammer;
  bool _stop = false;
  RoutineHandle _routine;
};

}  // namespace qv
