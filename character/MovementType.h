#pragma once
// How a joystick-controlled object is moved.
#include <cstdint>

namespace qv {

enum class MovementType : int32_t { RigidbodyVelocity = 0, Transform = 1, CharacterController = 2 };

}  // namespace qv
