/*
 * Asks each frame whether a finger holds this widget and acts only when the answer changes. Colour
 * and scale are saved on the press and put back on the release; disabling releases too, so the
 * button does not come back darkened.
 */
#include "game/View_VLM_PressedTint.h"

#include "platform/input/InputState.h"
#include "platform/input/TouchInput.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

namespace qv {

void View_VLM_PressedTint::describe(Schema<View_VLM_PressedTint>& s) {
  s.field("_darken", &View_VLM_PressedTint::_darken).field("_pressedScale", &View_VLM_PressedTint::_pressedScale);
}

bool View_VLM_PressedTint::heldDown() const {
  UiSystem& ui = runtime().system<UiSystem>();
  for (const Finger& f : runtime().system<InputState>().touchInput().fingers()) {
    // A finger that went down outside the UI and slid onto the button does not press it.
    if (!f.set || !f.startedOverUi) continue;
    UiWidget* hit = ui.hitTest(f.screenPosition);
    if (hit && &hit->object() == &object()) return true;
  }
  return false;
}

void View_VLM_PressedTint::setPressed(bool on) {
  // Without this, a second held frame would save the shrunken scale as the base and shrink it
  // again, 0.95 to 0.9025.
  if (on == _pressed) return;
  _pressed = on;
  auto* image = object().getComponent<UiImage>();
  if (on) {
    if (image) _baseColor = image->color;
    _baseScale = transform().localScale();
  }
  if (image) image->color = on ? Color{_baseColor.r * _darken, _baseColor.g * _darken, _baseColor.b * _darken, _baseColor.a} : _baseColor;
  transform().setLocalScale(on ? _baseScale * _pressedScale : _baseScale);
}

void View_VLM_PressedTint::onFrame() { setPressed(heldDown()); }

void View_VLM_PressedTint::onDisable() { setPressed(false); }

}  // namespace qv
