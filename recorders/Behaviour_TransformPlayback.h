#pragma once
// Drives an object (and, when asked, its active descendants) through a
// record, one sample per physics step, each by a short tween. A channel that
// runs out of samples holds its last value; playback ends when every played
// channel of every driven object has reached its last sample.
#include <memory>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
struct Data_TransformRecord;

class Behaviour_TransformPlayback : public Component {
 public:
  static void describe(Schema<Behaviour_TransformPlayback>& s);

  void StartPlayback();
  void StartPlaybackFromFrame(int frame);
  void ResumePlayback();
  void StopPlayback();

  bool isPlaying() const;
  int currentFrame() const { return _currentFrame; }

  std::shared_ptr<Data_TransformRecord> _transformData;
  Ref<Transform> _targetTransform;
  bool _playPosition = true;
  bool _playRotation = true;
  bool _playScale = true;
  bool _getAllChildren = false;
  float _tweenAdjustTime = 0.01f;
  bool stop = false;

 private:
  Routine playing(std::shared_ptr<Data_TransformRecord> data, int from);
  // Starts this step's tweens; true when every played channel is at or past its end.
  bool playFrame(const Data_TransformRecord& data);

  RoutineHandle _routine;
  std::vector<Ref<Transform>> _transforms;
  int _currentFrame = 0;
};

}  // namespace qv
