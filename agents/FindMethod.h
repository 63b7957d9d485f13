/*
 * Names the target searches among which an agent chooses once, during its Setup.
 */
#pragma once
#include <cstdint>

namespace qv {

enum class FindMethod : int32_t { Distance = 0, Weight = 1, DistanceAndWeights = 2, CustomMethod = 3 };

}  // namespace qv
