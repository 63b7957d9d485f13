#pragma once
// A recorded run, one sample per physics step; the three lists stay in step.
#include <vector>

#include "platform/runtime/Math.h"

namespace qv {

template <class T>
class Schema;

struct Data_VLM_Recording {
  std::vector<Vec3> position;  // the player's world position
  std::vector<Vec3> scale;     // the hammer's local scale
  std::vector<Quat> rotation;  // the hammer's world rotation

  static void describe(Schema<Data_VLM_Recording>& s);
};

}  // namespace qv
