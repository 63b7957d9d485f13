/*
 * Rotates the object by speed times elapsed time, through the frame callback or the physics-step
 * callback. Both test the mode flag, so exactly one path acts and the mode can be switched while
 * running.
 */
#include "components/Behaviour_AutoRotate.h"

#include "platform/physics/RigidBody.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_AutoRotate::describe(Schema<Behaviour_AutoRotate>& s) {
  s.field("speedAndDirections", &Behaviour_AutoRotate::speedAndDirections)
      .field("rigidbodyMode", &Behaviour_AutoRotate::rigidbodyMode)
      .field("randomizeStart", &Behaviour_AutoRotate::randomizeStart);
}

void Behaviour_AutoRotate::onCreate() { rb = getComponent<RigidBody>(); }

void Behaviour_AutoRotate::onEnable() {
  // The random turn is added to the current rotation each time the component is enabled, not just
  // the first time.
  if (!randomizeStart) return;
  Vec3 start;
  // Only spinning axes draw an angle; speeds of (0, 90, 0) randomize y alone.
  for (int axis = 0; axis < 3; ++axis)
    if (speedAndDirections[axis] != 0) start[axis] = float(runtime().random().range(0, 359));
  transform().rotate(start);
}

void Behaviour_AutoRotate::onFrame() {
  if (!rigidbodyMode) transform().rotate(speedAndDirections * time().delta);
}

// The numbers go into the body unconverted: degrees per second times the step.
void Behaviour_AutoRotate::onPhysicsStep() {
  // Without a body found at creation, this mode does nothing.
  if (rigidbodyMode && rb) rb->setAngularVelocity(speedAndDirections * time().physicsStep);
}

}  // namespace qv
