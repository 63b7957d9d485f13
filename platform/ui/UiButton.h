#pragma once
// A control that raises OnClick when the pointer is released over the
// button that it went down on.
#include "platform/events/EventHook.h"
#include "platform/ui/UiWidget.h"

namespace qv {

template <class T>
class Schema;

class UiButton final : public UiControl {
 public:
  EventHook<> OnClick;

  // Clicks from code, as the pointer would: nothing happens while not interactable.
  void click();
  void onPointerClick(const UiPointer&) override { click(); }

  static void describe(Schema<UiButton>& s);
};

}  // namespace qv
