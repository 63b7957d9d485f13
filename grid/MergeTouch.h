#pragma once
// What the drag and draw inputs read of the first finger once per frame, and
// ray casts along its ray.
#include <cstdint>
#include <optional>

#include "platform/physics/PhysicsTypes.h"
#include "platform/runtime/Ray.h"

namespace qv {

class Runtime;
class Behaviour_MergeableBlock;
class Behaviour_GridPositionIndicator;

struct MergeTouch {
  bool down = false;
  bool up = false;
  Ray ray{};
};

// Nothing unless the game is in Play, a finger is active, it did not start over a widget and
// there is a main camera.
std::optional<MergeTouch> readMergeTouch(Runtime& runtime);
std::optional<RaycastHit> castTouch(Runtime& runtime, const Ray& ray, int32_t layerMask);
// The block on the rigid body the hit collider moves with (or on the collider's object).
Behaviour_MergeableBlock* blockOfHit(const RaycastHit& hit);
Behaviour_GridPositionIndicator* indicatorOfHit(const RaycastHit& hit);

}  // namespace qv
