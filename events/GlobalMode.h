#pragma once
#include <cstdint>

namespace qv {

// An editor setting of the event trigger that has no effect.
enum class GlobalMode : int32_t { None = 0, Load = 1, Save = 2 };

}  // namespace qv
