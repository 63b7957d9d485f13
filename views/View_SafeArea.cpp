#include "views/View_SafeArea.h"

#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSafeArea.h"

namespace qv {

void View_SafeArea::describe(Schema<View_SafeArea>&) {}

void View_SafeArea::onFrame() {
  const Rect& safeArea = runtime().project().screen.safeArea;
  // The first frame applies even a safe area that equals the all-zero start.
  if (_applied && safeArea == lastSafeArea) return;
  if (!apply(safeArea)) return;
  lastSafeArea = safeArea;
  _applied = true;
}

bool View_SafeArea::apply(const Rect& safeArea) {
  UiRect* panel = getComponent<UiRect>();
  SceneObject* parent = object().parent();
  UiCanvas* canvas = parent ? parent->getComponentInParent<UiCanvas>() : nullptr;
  if (!panel || !canvas) {
    // Logged once per safe area rather than every frame.
    Log::error("View_SafeArea on " + object().path() + " needs a UiRect on its object and a canvas above it");
    return true;
  }
  // A canvas without a size yet would give infinite anchors; try again next frame.
  auto anchors = UiSafeArea::anchorsFor(safeArea, canvas->pixelRect());
  if (!anchors) return false;
  panel->setAnchors(anchors->min, anchors->max);
  return true;
}

}  // namespace qv
