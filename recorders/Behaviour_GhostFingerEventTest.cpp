/*
 * Listens to the touch input's finger down and up events while enabled and switches _test off and
 * on in response. The delegates removed in onDisable must match those added in onEnable.
 */
#include "recorders/Behaviour_GhostFingerEventTest.h"

#include "platform/input/InputState.h"
#include "platform/input/TouchInput.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_GhostFingerEventTest::describe(Schema<Behaviour_GhostFingerEventTest>& s) {
  s.field("_test", &Behaviour_GhostFingerEventTest::_test);
}

void Behaviour_GhostFingerEventTest::onEnable() {
  TouchInput& touch = runtime().system<InputState>().touchInput();
  touch.onFingerDown += {this, &Behaviour_GhostFingerEventTest::fingerDown};
  touch.onFingerUp += {this, &Behaviour_GhostFingerEventTest::fingerUp};
}

void Behaviour_GhostFingerEventTest::onDisable() {
  TouchInput& touch = runtime().system<InputState>().touchInput();
  touch.onFingerDown -= {this, &Behaviour_GhostFingerEventTest::fingerDown};
  touch.onFingerUp -= {this, &Behaviour_GhostFingerEventTest::fingerUp};
}

void Behaviour_GhostFingerEventTest::fingerDown(const Finger&) {
  // _test should not be this component's own object or a parent of it, since hiding that would
  // disable the component and drop the up handler.
  if (SceneObject* o = _test.get()) o->setActive(false);
}

// Any lifted finger shows the object again, even while another is still down.
void Behaviour_GhostFingerEventTest::fingerUp(const Finger&) {
  if (SceneObject* o = _test.get()) o->setActive(true);
}

}  // namespace qv
