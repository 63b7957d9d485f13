#pragma once
// Fitting a panel into the part of the screen that notches and rounded
// corners leave free. The safe area is in screen pixels, measured from the
// bottom-left corner like every screen coordinate.
#include <optional>

#include "platform/runtime/Math.h"

namespace qv {

class UiRect;

struct UiAnchors {
  Vec2 min, max;
  bool operator==(const UiAnchors&) const = default;
};

class UiSafeArea {
 public:
  // Anchors that make a rectangle with no offsets cover `safeArea` inside
  // `parent` (both in pixels); none for an empty parent.
  static std::optional<UiAnchors> anchorsFor(const Rect& safeArea, const Rect& parent);
  // Anchors the rectangle to the safe area inside its parent and clears its
  // offsets. False, with the rectangle unchanged, when the parent is empty.
  static bool fit(UiRect& rect, const Rect& safeArea);
  // The same with the screen's current safe area.
  static bool fit(UiRect& rect);
};

}  // namespace qv
