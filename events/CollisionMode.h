#pragma once
#include <cstdint>

namespace qv {

// Which phase of a contact or overlap an event trigger reacts to.
enum class CollisionMode : int32_t { Enter = 0, Stay = 1, Exit = 2 };

}  // namespace qv
