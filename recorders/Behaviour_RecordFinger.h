#pragma once
// Records the first finger of the touch input once per frame into a finger
// record: every frame from the start, or between StartRecord and StopRecord
// at the end of each frame.
#include <memory>

#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;
struct Data_FingerRecord;

class Behaviour_RecordFinger : public Component {
 public:
  static void describe(Schema<Behaviour_RecordFinger>& s);

  void onFrame() override;
  void RecordFinger();
  void StartRecord();
  void StopRecord();

  bool _recordFromStart = false;
  std::shared_ptr<Data_FingerRecord> _fingers;
  bool _recording = false;

 private:
  Routine recording();
  RoutineHandle _routine;
};

}  // namespace qv
