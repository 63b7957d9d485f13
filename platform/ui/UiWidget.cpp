/*
 * Finds a widget's rectangle on its own object and its canvas through the parents, and joins a
 * control's own flag with its groups'.
 */
#include "platform/ui/UiWidget.h"

#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"

namespace qv {

UiRect* UiWidget::rect() const { return getComponent<UiRect>(); }

UiCanvas* UiWidget::canvas() const { return object().getComponentInParent<UiCanvas>(); }

bool UiControl::isInteractable() const { return interactable && UiGroup::interactableAt(object()); }

}  // namespace qv
