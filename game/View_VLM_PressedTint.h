#pragma once
// A button's pressed state: while a finger (or the mouse) holds it down, its
// image darkens and it shrinks a little, so a press is seen before the
// release clicks it. The button is this object's widget; a finger holds it
// when the UI's hit test at the finger lands on this object.
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace qv {

template <class T>
class Schema;

class View_VLM_PressedTint : public Component {
 public:
  static void describe(Schema<View_VLM_PressedTint>& s);

  bool pressed() const { return _pressed; }

  void onFrame() override;
  void onDisable() override;

 private:
  bool heldDown() const;
  void setPressed(bool on);

  float _darken = 0.75f;
  float _pressedScale = 0.95f;
  bool _pressed = false;
  Color _baseColor;
  Vec3 _baseScale{1, 1, 1};
};

}  // namespace qv
