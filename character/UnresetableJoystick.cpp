#include "character/UnresetableJoystick.h"

#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"

namespace qv {

void UnresetableJoystick::describe(Schema<UnresetableJoystick>& s) {
  s.field("_lastHandlePosition", &UnresetableJoystick::_lastHandlePosition);
}

void UnresetableJoystick::showBackground(bool on) {
  if (UiRect* b = background.get()) b->object().setActive(on);
}

void UnresetableJoystick::onFirstFrame() {
  UiJoystick::onFirstFrame();
  showBackground(false);
}

void UnresetableJoystick::onPointerDown(const UiPointer& p) {
  if (UiRect* b = background.get()) {
    // _lastHandlePosition is in the background's units, so the offset is taken there, not in
    // pixels: the touch lands at that offset from the centre at any canvas scale.
    b->anchoredPosition = screenToLocalInParent(p.position) - _lastHandlePosition;
  }
  showBackground(true);
  UiJoystick::onPointerDown(p);
}

void UnresetableJoystick::onPointerUp(const UiPointer& p) {
  // A second finger that took the stick over owns the release.
  if (!held() || p.id != heldPointer()) return;
  if (UiRect* h = handle.get()) _lastHandlePosition = h->anchoredPosition * 1.5f;
  showBackground(false);
  // The widget's own release is skipped so the deflection stays; only the hold ends.
  endHold();
}

}  // namespace qv
