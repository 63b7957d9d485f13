#pragma once
// Geometry of the UI. Screen coordinates are pixels with the origin at the
// bottom-left corner of the screen, x to the right and y up; the touch input,
// cameras' screen points and the safe area use the same. Widget values
// (positions, sizes, font sizes) are canvas units, which a canvas's scale
// factor turns into pixels.
#include "platform/runtime/Math.h"

namespace qv {

// A placed rectangle in screen pixels and how many pixels one canvas unit
// covers there along each axis (the canvas scale times the scales above).
struct UiFrame {
  Rect rect;
  Vec2 unit{1, 1};
};

// Where content sits inside a box; also the nine anchor presets.
enum class UiAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// The alignment as fractions of the box: x from 0 (left) to 1 (right), y from 0 (bottom) to 1 (top).
Vec2 alignFraction(UiAlign align);

// How a rectangle is placed in its parent: the anchors are fractions of the
// parent rectangle, the pivot a fraction of the rectangle itself; the offset
// and the size delta are canvas units.
struct UiPlacement {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};
  Vec2 scale{1, 1};  // the transform's own scale, applied about the pivot
};

// The rectangle placed inside its parent's frame.
UiFrame placeIn(const UiFrame& parent, const UiPlacement& placement);
// Where the pivot of that rectangle lands, in screen pixels.
Vec2 pivotIn(const UiFrame& parent, const UiPlacement& placement);

inline Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
// a / b per axis; an axis with a zero divisor gives 0 rather than infinity.
Vec2 divOrZero(Vec2 a, Vec2 b);
inline Vec2 rectMin(const Rect& r) { return {r.x, r.y}; }
inline Vec2 rectSize(const Rect& r) { return {r.width, r.height}; }

}  // namespace qv
