#pragma once
// The rectangle of a widget: placed in its parent's rectangle by anchors, a
// pivot, an offset and a size delta (see UiPlacement). The screen rectangle
// is computed from the parents whenever it is asked for, so it is never stale.
// On a root canvas's object the rectangle is the canvas's: the whole screen.
#include "platform/runtime/Component.h"
#include "platform/ui/UiGeometry.h"

namespace qv {

template <class T>
class Schema;
class UiCanvas;

class UiRect final : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};

  // This rectangle on the screen, in pixels.
  UiFrame frame() const;
  Rect screenRect() const { return frame().rect; }
  // The frame this rectangle is placed in: the nearest rectangle or root
  // canvas above; the screen (one pixel per unit) when there is none.
  UiFrame parentFrame() const;
  // The frame that anything on `object` is placed in.
  static UiFrame frameAbove(const SceneObject& object);
  UiPlacement placement() const;
  UiCanvas* canvas() const;

  // Size in canvas units before this object's own scale.
  Vec2 size() const;
  // Keeps the anchors and changes the size delta.
  void setSize(Vec2 size);
  void setAnchors(Vec2 min, Vec2 max);
  // Fills the parent exactly (anchors 0..1, no offsets).
  void stretchToParent();
  // A screen point relative to the pivot, in canvas units.
  Vec2 screenToLocal(Vec2 screen) const;
  Vec2 pivotOnScreen() const;
  // Moves the rectangle so that its pivot lies on the screen point.
  void setScreenPosition(Vec2 screen);

  static void describe(Schema<UiRect>& s);

 private:
  UiCanvas* rootCanvasHere() const;
};

}  // namespace qv
