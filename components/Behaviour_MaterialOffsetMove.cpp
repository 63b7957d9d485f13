/*
 * Shifts a texture offset of the object's material on each frame. The Drawable is looked up once
 * at creation and its ref reused from then on.
 */
#include "components/Behaviour_MaterialOffsetMove.h"

#include "platform/log/Log.h"
#include "platform/render/Drawable.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Time.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_MaterialOffsetMove::describe(Schema<Behaviour_MaterialOffsetMove>& s) {
  using T = Behaviour_MaterialOffsetMove;
  s.field("shaderTextureName", &T::shaderTextureName).field("speed", &T::speed).field("directions", &T::directions);
}

void Behaviour_MaterialOffsetMove::onCreate() { render = object().getComponent<Drawable>(); }

void Behaviour_MaterialOffsetMove::onFrame() {
  Drawable* r = render.get();
  if (!r) {
    Log::error("Behaviour_MaterialOffsetMove on '" + name() + "' needs a renderer on its object");
    return;
  }
  Material& m = r->material();
  // The delta makes speed a rate per second: speed 0.5, directions (1, 0) and a delta of 0.02 add
  // 0.01 to x.
  m.setTextureOffset(shaderTextureName, m.getTextureOffset(shaderTextureName) + directions * (speed * time().delta));
}

}  // namespace qv
