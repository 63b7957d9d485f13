/*
 * Registers canvases with the UI system while they are enabled and works out their scale, screen
 * frame, layer order and visibility. Each of these answers is found by walking up through
 * parentCanvas(), so a nested canvas depends on the ones above it. Nothing is cached: a change of
 * parent or screen size shows in the next call.
 */
#include "platform/ui/UiCanvas.h"

#include <cmath>

#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace qv {

void UiCanvas::describe(Schema<UiCanvas>& s) {
  s.field("sortOrder", &UiCanvas::sortOrder)
      .field("overrideSorting", &UiCanvas::overrideSorting)
      .field("scaleMode", &UiCanvas::scaleMode)
      .field("scaleFactor", &UiCanvas::scaleFactor)
      .field("referenceResolution", &UiCanvas::referenceResolution)
      .field("matchWidthOrHeight", &UiCanvas::matchWidthOrHeight);
}

void UiCanvas::onEnable() { runtime().system<UiSystem>().addCanvas(*this); }

void UiCanvas::onDisable() {
  // findSystem() is checked for null, so disabling also works when there is no UI system.
  if (UiSystem* ui = runtime().findSystem<UiSystem>()) ui->removeCanvas(*this);
}

UiCanvas* UiCanvas::parentCanvas() const {
  // The search starts at the parent object, so a canvas is not found as its own parent.
  SceneObject* p = object().parent();
  return p ? p->getComponentInParent<UiCanvas>() : nullptr;
}

UiCanvas& UiCanvas::rootCanvas() {
  UiCanvas* c = this;
  while (UiCanvas* p = c->parentCanvas()) c = p;
  return *c;
}

float UiCanvas::scaleFor(UiScaleMode mode, float factor, Vec2 reference, float match, const Screen& screen) {
  // A fixed factor that is zero or negative falls back to 1.
  if (mode == UiScaleMode::ConstantPixels) return factor > 0 ? factor : 1.0f;
  // Guards the divisions and logarithms below, which need positive sizes.
  if (reference.x <= 0 || reference.y <= 0 || screen.width <= 0 || screen.height <= 0) return 1.0f;
  // Blending in log space makes a screen twice as wide and half as tall come out at 1 with match 0.5.
  float w = std::log2(float(screen.width) / reference.x);
  float h = std::log2(float(screen.height) / reference.y);
  // With reference 1080x1920 and a screen of 2160x1920, w is 1 and h is 0: match 0 gives 2, match
  // 1 gives 1 and match 0.5 gives about 1.41.
  return std::exp2(lerp(w, h, clamp01(match)));
}

float UiCanvas::pixelsPerUnit() const {
  // The scale settings of a nested canvas are ignored.
  if (UiCanvas* p = parentCanvas()) return p->pixelsPerUnit();
  return scaleFor(scaleMode, scaleFactor, referenceResolution, matchWidthOrHeight, runtime().project().screen);
}

UiFrame UiCanvas::frame() const {
  if (isRoot()) {
    const Screen& screen = runtime().project().screen;
    float s = pixelsPerUnit();
    return {{0, 0, float(screen.width), float(screen.height)}, {s, s}};
  }
  // A nested canvas without a UiRect takes the frame that applies above its object.
  if (UiRect* r = getComponent<UiRect>()) return r->frame();
  return UiRect::frameAbove(object());
}

// With a root at 5 and a nested canvas at 9, the nested one answers 5, or 9 with overrideSorting.
// A root uses its own order whatever that flag says.
int UiCanvas::effectiveSortOrder() const {
  UiCanvas* p = parentCanvas();
  return p && !overrideSorting ? p->effectiveSortOrder() : sortOrder;
}

bool UiCanvas::shown() const {
  for (const UiCanvas* c = this; c; c = c->parentCanvas())
    if (!c->isActiveAndEnabled()) return false;
  return true;
}

}  // namespace qv
