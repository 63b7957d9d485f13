/*
 * Colours the child bands once, on creation, by mixing `_bottom` and `_top` according to each
 * child's place in the list.
 */
#include "game/Behaviour_VLM_SkyGradient.h"

#include "platform/render/Material.h"
#include "platform/render/MeshVisual.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_VLM_SkyGradient::describe(Schema<Behaviour_VLM_SkyGradient>& s) {
  s.field("_top", &Behaviour_VLM_SkyGradient::_top).field("_bottom", &Behaviour_VLM_SkyGradient::_bottom);
}

Color Behaviour_VLM_SkyGradient::bandColor(int index, int count) const {
  // Of 5 bands, index 2 gets t = 0.5, halfway; a single band takes `_bottom`, which also avoids
  // dividing by zero.
  float t = count > 1 ? float(index) / float(count - 1) : 0;
  auto mix = [t](float a, float b) { return a + (b - a) * t; };
  return {mix(_bottom.r, _top.r), mix(_bottom.g, _top.g), mix(_bottom.b, _top.b), 1};
}

void Behaviour_VLM_SkyGradient::onCreate() {
  const auto& bands = transform().children();
  int count = int(bands.size());
  // A child without a MeshVisual is skipped but still uses up its step.
  for (int i = 0; i < count; ++i)
    if (auto* visual = bands[i]->object().getComponent<MeshVisual>()) visual->material().setColor(bandColor(i, count));
}

}  // namespace qv
