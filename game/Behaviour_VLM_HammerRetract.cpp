/*
 * Scales the y of the joint's connected anchor by the length of the joystick's direction. The
 * first frame must read the authored y before any step writes to it, as a later reading would take
 * a scaled value for the full reach.
 */
#include "game/Behaviour_VLM_HammerRetract.h"

#include "platform/input/UiJoystick.h"
#include "platform/log/Log.h"
#include "platform/physics/SixDofJoint.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_VLM_HammerRetract::describe(Schema<Behaviour_VLM_HammerRetract>& s) {
  s.field("_joystick", &Behaviour_VLM_HammerRetract::_joystick)
      .field("_startLimit", &Behaviour_VLM_HammerRetract::_startLimit);
}

void Behaviour_VLM_HammerRetract::setJoystick(UiJoystick* joystick) { _joystick = joystick; }

SixDofJoint* Behaviour_VLM_HammerRetract::_joint() const {
  SixDofJoint* joint = getComponent<SixDofJoint>();
  if (!joint) Log::error("Behaviour_VLM_HammerRetract on '" + name() + "' needs a SixDofJoint on the same object");
  return joint;
}

void Behaviour_VLM_HammerRetract::onFirstFrame() {
  if (SixDofJoint* joint = _joint()) _startLimit = joint->connectedAnchor().y;
}

void Behaviour_VLM_HammerRetract::onPhysicsStep() {
  UiJoystick* joystick = _joystick.get();
  if (!joystick) {
    Log::error("Behaviour_VLM_HammerRetract on '" + name() + "' has no _joystick set");
    return;
  }
  Vec2 direction = joystick->direction();
  // The length is compared squared, so the limit is about 0.00001. Below it the anchor stays where
  // it is instead of being drawn in to zero.
  if (direction.sqrLength() < 1e-10f) return;
  // With a start limit of 2, a half push puts y at 1. The anchor's x and z become zero.
  if (SixDofJoint* joint = _joint()) joint->setConnectedAnchor({0, _startLimit * direction.length(), 0});
}

}  // namespace qv
