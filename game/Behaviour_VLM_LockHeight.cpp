/*
 * Each frame, lifts the object to the target's current height if it is lower, changing only y, so
 * a moving target takes the floor with it.
 */
#include "game/Behaviour_VLM_LockHeight.h"

#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_VLM_LockHeight::describe(Schema<Behaviour_VLM_LockHeight>& s) {
  s.field("_target", &Behaviour_VLM_LockHeight::_target);
}

void Behaviour_VLM_LockHeight::onFrame() {
  Transform* target = _target.get();
  if (!target) return;
  Vec3 p = transform().position();
  float floor = target->position().y;
  if (p.y < floor) transform().setPosition({p.x, floor, p.z});
}

}  // namespace qv
