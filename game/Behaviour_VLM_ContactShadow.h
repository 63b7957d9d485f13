#pragma once
// A soft dark disc on the ground under the player, so the eye can tell how
// high the ball is and where it will land. After every frame it casts a ray
// straight down from `_target` (past the player's own layer and trigger
// zones) and lies on what the ray hits, a little above it, shrinking and
// fading as the player rises; with nothing below within `_maxHeight` (over a
// gap) it hides.
#include <cstdint>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class Transform;

class Behaviour_VLM_ContactShadow : public Component {
 public:
  static void describe(Schema<Behaviour_VLM_ContactShadow>& s);

  void onLateFrame() override;

 private:
  Ref<Transform> _target;
  Ref<SceneObject> _visual;
  float _maxHeight = 6;
  float _size = 1.1f;
  int32_t _ignoreLayer = 8;  // the player's own layer
};

}  // namespace qv
