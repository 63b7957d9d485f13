#pragma once
// Samples the world position, world rotation and local scale of an object
// (and, when asked, of its active descendants) once per physics step into a
// shared record. The first sample is taken in the call that starts it; a
// stop request ends the routine at its next step without a sample.
#include <memory>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
struct Data_TransformRecord;

class Behaviour_TransformRecorder : public Component {
 public:
  static void describe(Schema<Behaviour_TransformRecorder>& s);

  void StartRecording();
  void StopRecording();
  void EraseAllData();

  bool isRecording() const;
  const std::vector<Ref<Transform>>& transforms() const { return _transforms; }

  std::shared_ptr<Data_TransformRecord> _transformData;
  Ref<Transform> _targetTransform;
  bool _recordPosition = true;
  bool _recordRotation = true;
  bool _recordScale = true;
  bool _getAllChildren = false;
  bool _stop = false;

 private:
  Routine recording(std::shared_ptr<Data_TransformRecord> data);
  void sample(Data_TransformRecord& data) const;

  RoutineHandle _routine;
  std::vector<Ref<Transform>> _transforms;
};

}  // namespace qv
