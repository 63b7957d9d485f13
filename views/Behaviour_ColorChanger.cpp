/*
 * On the first frame, picks one entry of its serialized colour list at random and sets it on the
 * material of the Drawable found on the same object.
 */
#include "views/Behaviour_ColorChanger.h"

#include "platform/log/Log.h"
#include "platform/render/Drawable.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_ColorChanger::describe(Schema<Behaviour_ColorChanger>& s) {
  s.field("_colors", &Behaviour_ColorChanger::_colors);
}

void Behaviour_ColorChanger::onFirstFrame() {
  _objRenderer = getComponent<Drawable>();
  if (!_objRenderer) {
    Log::warning("Behaviour_ColorChanger on " + object().name() + " needs a renderer on its object");
    return;
  }
  if (_colors.empty()) return;
  // Used directly as an index, so range must leave out its upper bound: three colours allow 0, 1
  // or 2.
  _objRenderer->material().setColor(_colors[size_t(runtime().random().range(0, int(_colors.size())))]);
}

}  // namespace qv
