/*
 * Sets the small scale before starting the tween, so each enabling grows from _fromScale. The end
 * scale is 1, whatever the object had before.
 */
#include "game/View_VLM_PopIn.h"

#include "platform/runtime/Transform.h"
#include "platform/schema/Schema.h"
#include "platform/tween/Tweens.h"

namespace qv {

void View_VLM_PopIn::describe(Schema<View_VLM_PopIn>& s) {
  s.field("_fromScale", &View_VLM_PopIn::_fromScale).field("_time", &View_VLM_PopIn::_time);
}

void View_VLM_PopIn::onEnable() {
  transform().setLocalScale({_fromScale, _fromScale, 1});
  runtime().system<Tweens>().scale(transform(), {1, 1, 1}, _time).ease(EasingCurve::OutBack);
}

}  // namespace qv
