#include "views/View_EditorImageFollowInput.h"

#include "platform/input/InputState.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "views/MousePointer.h"

namespace qv {

void View_EditorImageFollowInput::describe(Schema<View_EditorImageFollowInput>& s) {
  s.field("_useTouchInput", &View_EditorImageFollowInput::_useTouchInput);
}

void View_EditorImageFollowInput::onFirstFrame() {
  _uiImage = getComponent<UiImage>();
  // Said once: the pointer still moves without it, there is just nothing to show or hide.
  if (!_uiImage) Log::warning("View_EditorImageFollowInput on " + object().path() + " has no image on its object");
}

void View_EditorImageFollowInput::onFrame() {
  if (_useTouchInput) followFirstFinger();
  else followMouse();
}

void View_EditorImageFollowInput::followMouse() {
  if (auto mouse = MousePointer::read(runtime())) follow(mouse->pressed, mouse->released, mouse->position);
}

void View_EditorImageFollowInput::followFirstFinger() {
  const auto& fingers = runtime().system<InputState>().touchInput().fingers();
  if (fingers.empty()) return;
  const Finger& first = fingers.front();
  follow(first.down(), first.up(), first.screenPosition);
}

void View_EditorImageFollowInput::follow(bool down, bool up, Vec2 screenPosition) {
  if (UiImage* image = _uiImage.get()) {
    if (down) image->setEnabled(true);
    if (up) image->setEnabled(false);
  }
  // A widget sits where its rectangle's pivot is; a plain object at the point itself.
  if (UiRect* rect = getComponent<UiRect>()) rect->setScreenPosition(screenPosition);
  else transform().setPosition({screenPosition.x, screenPosition.y, 0});
}

}  // namespace qv
