/*
 * Turns a safe area in pixels into anchors, the fractions of the parent's rectangle at which its
 * edges lie, and applies them with zero offsets.
 */
#include "platform/ui/UiSafeArea.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/UiRect.h"

namespace qv {

std::optional<UiAnchors> UiSafeArea::anchorsFor(const Rect& s, const Rect& p) {
  // The negated comparisons refuse a NaN size as well as zero and negative ones.
  if (!(p.width > 0) || !(p.height > 0)) return std::nullopt;
  // In a parent from 0 to 1000, a safe area from 50 to 950 gives 0.05 and 0.95.
  return UiAnchors{{(s.x - p.x) / p.width, (s.y - p.y) / p.height},
                   {(s.x + s.width - p.x) / p.width, (s.y + s.height - p.y) / p.height}};
}

bool UiSafeArea::fit(UiRect& rect, const Rect& safeArea) {
  auto anchors = anchorsFor(safeArea, rect.parentFrame().rect);
  if (!anchors) return false;
  rect.setAnchors(anchors->min, anchors->max);
  rect.anchoredPosition = {};
  rect.sizeDelta = {};
  return true;
}

bool UiSafeArea::fit(UiRect& rect) { return fit(rect, rect.runtime().project().screen.safeArea); }

}  // namespace qv
