#pragma once
// Raises event hooks for what the pointer does on its object, so scene files
// can wire a panel tap or a drag to any operation. The last pointer event is
// kept for the operations that need its position.
#include "platform/events/EventHook.h"
#include "platform/ui/UiWidget.h"

namespace qv {

template <class T>
class Schema;

class UiPointerEvents final : public UiWidget {
 public:
  EventHook<> OnPointerDown, OnPointerUp, OnClick, OnDragBegin, OnDrag, OnDragEnd;
  bool raycastTarget = true;

  const UiPointer& lastPointer() const { return last_; }

  bool isRaycastTarget() const override { return raycastTarget; }
  bool acceptsPointer() const override { return true; }
  void onPointerDown(const UiPointer& p) override { relay(p, OnPointerDown); }
  void onPointerUp(const UiPointer& p) override { relay(p, OnPointerUp); }
  void onPointerClick(const UiPointer& p) override { relay(p, OnClick); }
  void onDragBegin(const UiPointer& p) override { relay(p, OnDragBegin); }
  void onDrag(const UiPointer& p) override { relay(p, OnDrag); }
  void onDragEnd(const UiPointer& p) override { relay(p, OnDragEnd); }

  static void describe(Schema<UiPointerEvents>& s);

 private:
  void relay(const UiPointer& p, EventHook<>& hook) {
    last_ = p;
    hook.raise();
  }
  UiPointer last_;
};

}  // namespace qv
