#pragma once
// Scene-file form of a rigid body's axis locks: a list of names,
// e.g. ["positionZ", "rotationX", "rotationY"].
#include "platform/physics/PhysicsTypes.h"
#include "platform/schema/Codec.h"

namespace qv {

template <>
struct Codec<AxisLocks> {
  static std::string typeName();
  static void read(const Json& v, AxisLocks& out, ReadContext& ctx);
  static Json write(const AxisLocks& v, WriteContext& ctx);
};

}  // namespace qv
