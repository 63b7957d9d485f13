/*
 * Finds a rectangle's place on the screen by climbing the parents: frame() asks parentFrame(),
 * which calls frame() on the nearest rectangle above, until a canvas or the bare screen ends the
 * climb. No result is kept here, so each query walks the hierarchy again and a changed anchor or
 * offset shows in the next one. The setters work backwards from the same arithmetic, dividing
 * pixels by a frame's unit to get canvas units.
 */
#include "platform/ui/UiRect.h"

#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiCanvas.h"

namespace qv {

void UiRect::describe(Schema<UiRect>& s) {
  s.field("anchorMin", &UiRect::anchorMin)
      .field("anchorMax", &UiRect::anchorMax)
      .field("pivot", &UiRect::pivot)
      .field("anchoredPosition", &UiRect::anchoredPosition)
      .field("sizeDelta", &UiRect::sizeDelta);
}

UiCanvas* UiRect::rootCanvasHere() const {
  UiCanvas* c = getComponent<UiCanvas>();
  return c && c->isRoot() ? c : nullptr;
}

UiCanvas* UiRect::canvas() const { return object().getComponentInParent<UiCanvas>(); }

UiPlacement UiRect::placement() const {
  Vec3 s = transform().localScale();
  return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, {s.x, s.y}};
}

UiFrame UiRect::frame() const {
  if (UiCanvas* c = rootCanvasHere()) return c->frame();
  return placeIn(parentFrame(), placement());
}

UiFrame UiRect::parentFrame() const { return frameAbove(object()); }

UiFrame UiRect::frameAbove(const SceneObject& o) {
  // Plain objects between two rectangles only group them; they place nothing.
  for (SceneObject* p = o.parent(); p; p = p->parent()) {
    // A rectangle wins over a canvas on the same object; if that canvas is a root, the rectangle's
    // frame() returns the canvas's frame anyway.
    if (UiRect* r = p->getComponent<UiRect>()) return r->frame();
    if (UiCanvas* c = p->getComponent<UiCanvas>()) return c->frame();
  }
  const Screen& screen = o.runtime().project().screen;
  return {{0, 0, float(screen.width), float(screen.height)}, {1, 1}};
}

Vec2 UiRect::size() const {
  if (rootCanvasHere()) {
    UiFrame f = frame();
    return divOrZero(rectSize(f.rect), f.unit);
  }
  UiFrame parent = parentFrame();
  // In a parent 400 units wide, anchors 0.25 and 0.75 give 200, and a sizeDelta of 20 makes the
  // width 220.
  return mul(divOrZero(rectSize(parent.rect), parent.unit), anchorMax - anchorMin) + sizeDelta;
}

// Adds just the difference, so the anchors' share stays out of the delta: going from 220 to 250
// turns a sizeDelta of 20 into 50.
void UiRect::setSize(Vec2 size) { sizeDelta = sizeDelta + (size - this->size()); }

void UiRect::setAnchors(Vec2 min, Vec2 max) {
  anchorMin = min;
  anchorMax = max;
}

void UiRect::stretchToParent() {
  setAnchors({0, 0}, {1, 1});
  anchoredPosition = {};
  sizeDelta = {};
}

Vec2 UiRect::pivotOnScreen() const {
  if (rootCanvasHere()) {
    UiFrame f = frame();
    return rectMin(f.rect) + mul(rectSize(f.rect), pivot);
  }
  return pivotIn(parentFrame(), placement());
}

Vec2 UiRect::screenToLocal(Vec2 screen) const { return divOrZero(screen - pivotOnScreen(), frame().unit); }

void UiRect::setScreenPosition(Vec2 screen) {
  if (rootCanvasHere()) return;  // the screen does not move
  // The offset is kept in the parent's units: at 2 pixels per unit, a gap of 30 pixels moves it by
  // 15.
  anchoredPosition += divOrZero(screen - pivotOnScreen(), parentFrame().unit);
}

}  // namespace qv
