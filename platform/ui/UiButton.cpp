/*
 * Raises OnClick for clicks from the pointer and from code through the same click(), which ignores
 * them unless the button is active, enabled and interactable.
 */
#include "platform/ui/UiButton.h"

#include "platform/schema/Schema.h"

namespace qv {

void UiButton::describe(Schema<UiButton>& s) {
  s.field("interactable", &UiButton::interactable);
  s.hook("OnClick", &UiButton::OnClick);
  s.op("click", &UiButton::click);
}

void UiButton::click() {
  if (isActiveAndEnabled() && isInteractable()) OnClick.raise();
}

}  // namespace qv
