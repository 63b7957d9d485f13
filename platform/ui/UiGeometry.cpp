/*
 * Turns anchors, pivot, offset and size into screen rectangles. placeIn() finds the pivot with
 * pivotIn() and lays the scaled size around it; its result serves as the parent frame for the next
 * level down.
 */
#include "platform/ui/UiGeometry.h"

namespace qv {

Vec2 alignFraction(UiAlign align) {
  // Relies on UiAlign being declared row by row from the top left: Right is 5, so column 2 and row
  // 1 give {1, 0.5}.
  int i = static_cast<int>(align);
  return {float(i % 3) * 0.5f, 1.0f - float(i / 3) * 0.5f};
}

Vec2 divOrZero(Vec2 a, Vec2 b) { return {b.x != 0 ? a.x / b.x : 0.0f, b.y != 0 ? a.y / b.y : 0.0f}; }

Vec2 pivotIn(const UiFrame& parent, const UiPlacement& p) {
  Vec2 parentSize = rectSize(parent.rect);
  Vec2 cornerMin = rectMin(parent.rect) + mul(parentSize, p.anchorMin);
  Vec2 span = mul(parentSize, p.anchorMax - p.anchorMin);
  return cornerMin + mul(span, p.pivot) + mul(p.anchoredPosition, parent.unit);
}

UiFrame placeIn(const UiFrame& parent, const UiPlacement& p) {
  Vec2 span = mul(rectSize(parent.rect), p.anchorMax - p.anchorMin);
  // The scale applies to the anchor span as well as to sizeDelta. The pivot point stays where it
  // is, because only the size is scaled.
  Vec2 size = mul(span + mul(p.sizeDelta, parent.unit), p.scale);
  Vec2 origin = pivotIn(parent, p) - mul(size, p.pivot);
  // A negative scale mirrors the rectangle; it still covers a positive area.
  if (size.x < 0) origin.x += size.x, size.x = -size.x;
  if (size.y < 0) origin.y += size.y, size.y = -size.y;
  // The unit keeps the sign of the scale even though the rectangle was made positive.
  return {{origin.x, origin.y, size.x, size.y}, mul(parent.unit, p.scale)};
}

}  // namespace qv
