#pragma once
// A joystick that keeps its last deflection when the finger lifts, so the
// character it drives goes on moving. Its background is hidden until a press
// and then appears under the finger, placed so that the finger sits where
// the handle was last (a little further out), which lets a new press pick the
// movement up again instead of snapping back to the centre.
#include "platform/input/UiJoystick.h"

namespace qv {

template <class T>
class Schema;

class UnresetableJoystick : public UiJoystick {
 public:
  static void describe(Schema<UnresetableJoystick>& s);

  Vec2 lastHandlePosition() const { return _lastHandlePosition; }

  void onFirstFrame() override;
  void onPointerDown(const UiPointer& p) override;
  void onPointerUp(const UiPointer& p) override;

  Vec2 _lastHandlePosition{};

 private:
  void showBackground(bool on);
};

}  // namespace qv
