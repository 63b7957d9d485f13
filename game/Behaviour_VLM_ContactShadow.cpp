/*
 * Places and scales this object from a single downward ray, cast late in the frame, while
 * `_visual` is switched on or off by whether the ray hit. Without a target or a visual nothing is
 * moved or hidden.
 */
#include "game/Behaviour_VLM_ContactShadow.h"

#include <algorithm>

#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_VLM_ContactShadow::describe(Schema<Behaviour_VLM_ContactShadow>& s) {
  using T = Behaviour_VLM_ContactShadow;
  s.field("_target", &T::_target)
      .field("_visual", &T::_visual)
      .field("_maxHeight", &T::_maxHeight)
      .field("_size", &T::_size)
      .field("_ignoreLayer", &T::_ignoreLayer);
}

void Behaviour_VLM_ContactShadow::onLateFrame() {
  Transform* target = _target.get();
  SceneObject* visual = _visual.get();
  if (!target || !visual) return;
  uint32_t mask = kAllLayers;
  // A shift is defined only for bits 0 to 31 here, so a layer outside that range leaves the mask
  // whole.
  if (_ignoreLayer >= 0 && _ignoreLayer < 32) mask &= ~(1u << _ignoreLayer);
  auto hit = runtime().system<PhysicsWorld>().raycast(target->position(), {0, -1, 0}, _maxHeight, mask, false);
  if (!hit) {
    if (visual->activeSelf()) visual->setActive(false);
    return;
  }
  if (!visual->activeSelf()) visual->setActive(true);
  // Full size with the ball on the ground (its centre half a unit up), smaller higher up.
  float lift = std::clamp((hit->distance - 0.5f) / _maxHeight, 0.0f, 1.0f);
  // With `_maxHeight` 6, a hit at 0.5 gives lift 0 and full size, one at 3.5 gives lift 0.5 and
  // 0.7 of `_size`, and one at 6 about 0.45.
  float size = _size * (1 - 0.6f * lift);
  transform().setPosition(hit->point + Vec3{0, 0.02f, 0});
  transform().setRotation({});
  transform().setLocalScale({size, 0.01f, size});
}

}  // namespace qv
