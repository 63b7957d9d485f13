/*
 * Turns the first finger on the screen into a press state and a ray from the main camera, and
 * turns what that ray strikes into a block or a grid indicator. A caller reads the touch, casts
 * its ray against the layers it wants, and passes the hit to one of the two lookups. Nothing is
 * kept here between calls.
 */
#include "grid/MergeTouch.h"

#include "core/GameManager.h"
#include "grid/Behaviour_GridPositionIndicator.h"
#include "grid/Behaviour_MergeableBlock.h"
#include "platform/input/InputState.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"

namespace qv {

std::optional<MergeTouch> readMergeTouch(Runtime& runtime) {
  GameManager* gm = GameManager::instance.get();
  if (!gm || gm->gameState != GameState::Play) return std::nullopt;
  const auto& fingers = runtime.system<InputState>().touchInput().fingers();
  if (fingers.empty()) return std::nullopt;
  const Finger& f = fingers.front();
  if (f.startedOverUi) return std::nullopt;
  Camera* camera = Camera::main();
  if (!camera) return std::nullopt;
  return MergeTouch{f.down(), f.up(), camera->screenPointToRay(f.screenPosition)};
}

std::optional<RaycastHit> castTouch(Runtime& runtime, const Ray& ray, int32_t layerMask) {
  // The signed mask is converted bit for bit, so -1 becomes 0xFFFFFFFF, with every layer bit set.
  return runtime.system<PhysicsWorld>().raycast(ray.origin, ray.direction, PhysicsWorld::kUnlimited,
                                                uint32_t(layerMask));
}

Behaviour_MergeableBlock* blockOfHit(const RaycastHit& hit) {
  // With a rigid body, that body's object alone decides: if it has no block the result is null,
  // and the collider's parents are not searched.
  if (hit.rigidBody) return hit.rigidBody->object().getComponent<Behaviour_MergeableBlock>();
  return hit.collider ? hit.collider->object().getComponentInParent<Behaviour_MergeableBlock>() : nullptr;
}

Behaviour_GridPositionIndicator* indicatorOfHit(const RaycastHit& hit) {
  return hit.collider ? hit.collider->object().getComponentInParent<Behaviour_GridPositionIndicator>() : nullptr;
}

}  // namespace qv
