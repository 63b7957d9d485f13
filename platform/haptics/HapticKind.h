#pragma once
#include <cstdint>
#include <string_view>

namespace qv {

// The vibration patterns the haptics library plays, stored by number in files and lists.
enum class HapticKind : int32_t {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
  None = 9,
};

std::string_view hapticKindName(HapticKind kind);

}  // namespace qv
