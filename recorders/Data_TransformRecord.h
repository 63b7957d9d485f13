#pragma once
// Recorded motion, one track per recorded object; sample k of every list of a
// track belongs to physics step k of the recording. Kept in memory only.
#include <vector>

#include "platform/runtime/Math.h"

namespace qv {

template <class T>
class Schema;

struct TransformData {
  std::vector<Vec3> position;  // world positions
  std::vector<Vec3> scale;     // local scales
  std::vector<Quat> rotation;  // world rotations

  void ErasePosition() { position = {}; }
  void EraseScale() { scale = {}; }
  void EraseRotation() { rotation = {}; }

  static void describe(Schema<TransformData>& s);
};

struct Data_TransformRecord {
  std::vector<TransformData> transforms;

  void AddTransform(int qtt);
  void EraseAllData() { transforms = {}; }

  static void describe(Schema<Data_TransformRecord>& s);
};

}  // namespace qv
