#pragma once
// Recorded touch input, one finger record per frame; a record with an age
// below 0 stands for a frame in which no finger was down.
#include <vector>

#include "platform/input/Finger.h"

namespace qv {

template <class T>
class Schema;

struct Data_FingerRecord {
  std::vector<Finger> _recordedFingers;

  const std::vector<Finger>& recordedFingers() const { return _recordedFingers; }
  void AddFinger(const Finger& newFinger) { _recordedFingers.push_back(newFinger); }
  void ClearFinger() { _recordedFingers.clear(); }

  static void describe(Schema<Data_FingerRecord>& s);
};

// The fields a recording and a replay copy: all but the current pressure.
Finger copyRecordedFields(const Finger& from);

}  // namespace qv
