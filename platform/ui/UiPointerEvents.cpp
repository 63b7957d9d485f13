/*
 * Exposes pointer events as hooks that scene data can wire up. The pointer is stored before each
 * hook is raised, so a handler reading lastPointer() sees the current event.
 */
#include "platform/ui/UiPointerEvents.h"

#include "platform/schema/Schema.h"

namespace qv {

void UiPointerEvents::describe(Schema<UiPointerEvents>& s) {
  s.field("raycastTarget", &UiPointerEvents::raycastTarget);
  s.hook("OnPointerDown", &UiPointerEvents::OnPointerDown)
      .hook("OnPointerUp", &UiPointerEvents::OnPointerUp)
      .hook("OnClick", &UiPointerEvents::OnClick)
      .hook("OnDragBegin", &UiPointerEvents::OnDragBegin)
      .hook("OnDrag", &UiPointerEvents::OnDrag)
      .hook("OnDragEnd", &UiPointerEvents::OnDragEnd);
}

}  // namespace qv
