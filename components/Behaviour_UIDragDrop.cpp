#include "components/Behaviour_UIDragDrop.h"

#include "platform/log/Log.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiPointerEvents.h"
#include "platform/ui/UiRect.h"

namespace qv {

void Behaviour_UIDragDrop::describe(Schema<Behaviour_UIDragDrop>& s) {
  s.field("_canvas", &Behaviour_UIDragDrop::_canvas);
  s.op("DragHandler", static_cast<void (Behaviour_UIDragDrop::*)()>(&Behaviour_UIDragDrop::DragHandler));
}

void Behaviour_UIDragDrop::onEnable() { _canvas = object().getComponentInParent<UiCanvas>(); }

// Canvases here are drawn in screen space, so the canvas's plane is the screen
// and the pointer's point in it is where the rectangle's pivot goes.
void Behaviour_UIDragDrop::DragHandler(const UiPointer& pointer) {
  if (!_canvas) {
    Log::error("Behaviour_UIDragDrop on '" + name() + "' is not under a canvas");
    return;
  }
  auto* rect = getComponent<UiRect>();
  if (!rect) {
    Log::error("Behaviour_UIDragDrop on '" + name() + "' needs a UiRect on the same object");
    return;
  }
  rect->setScreenPosition(pointer.position);
}

void Behaviour_UIDragDrop::DragHandler() {
  auto* events = getComponent<UiPointerEvents>();
  if (!events) {
    Log::error("Behaviour_UIDragDrop on '" + name() + "' needs a UiPointerEvents on the same object");
    return;
  }
  DragHandler(events->lastPointer());
}

}  // namespace qv
