/*
 * Keeps a number between two bounds and mirrors it in the anchors of the fill and handle
 * rectangles. A press or drag becomes a fraction along the slider's own rectangle, then a value.
 * That path, the bound setters and the silent setter all end in store(), which conforms the value,
 * updates the rectangles and reports a change. OnValueChanged is raised in setValue() alone, after
 * the rectangles are updated.
 */
#include "platform/ui/UiSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiRect.h"

namespace qv {

void UiSlider::describe(Schema<UiSlider>& s) {
  s.field("interactable", &UiSlider::interactable)
      .field("minValue", &UiSlider::min_)
      .field("maxValue", &UiSlider::max_)
      .field("value", &UiSlider::value_)
      .field("wholeNumbers", &UiSlider::wholeNumbers)
      .field("direction", &UiSlider::direction)
      .field("fillRect", &UiSlider::fillRect)
      .field("handleRect", &UiSlider::handleRect);
  s.hook("OnValueChanged", &UiSlider::OnValueChanged);
  s.op("setValue", &UiSlider::setValue).op("setValueWithoutNotify", &UiSlider::setValueWithoutNotify);
}

// Authored values are read straight into the fields; settle them silently.
void UiSlider::onCreate() {
  // NaN is replaced first because it fails every comparison and would pass through the clamp
  // unchanged.
  value_ = conform(std::isnan(value_) ? min_ : value_);
  showValue();
}

float UiSlider::conform(float v) const {
  if (wholeNumbers) v = std::round(v);
  // A slider may run from a higher minimum down to a lower maximum.
  return std::clamp(v, std::min(min_, max_), std::max(min_, max_));
}

// Also holds for reversed bounds: from 10 down to 0, a value of 8 gives -2 / -10 = 0.2. The
// equality test keeps out a division by zero.
float UiSlider::normalizedValue() const { return max_ == min_ ? 0.0f : clamp01((value_ - min_) / (max_ - min_)); }

bool UiSlider::store(float v) {
  if (std::isnan(v)) {
    Log::warning("The slider on " + object().name() + " was given a value that is not a number; its value is kept");
    return false;
  }
  float next = conform(v);
  bool changed = next != value_;
  value_ = next;
  // Needed even when the value stays the same, because a bound may have moved: 5 in 0..10 shows at
  // 0.5, but at 0.25 once the maximum is 20.
  showValue();
  return changed;
}

void UiSlider::setValue(float v) {
  if (store(v)) OnValueChanged.raise(value_);
}

void UiSlider::setValueWithoutNotify(float v) { store(v); }

void UiSlider::setNormalizedValue(float t) { setValue(lerp(min_, max_, clamp01(t))); }

void UiSlider::setMinValue(float v) {
  if (std::isnan(v)) {
    Log::warning("The minimum of the slider on " + object().name() + " cannot be set to a value that is not a number");
    return;
  }
  min_ = wholeNumbers ? std::round(v) : v;
  setValue(value_);
}

void UiSlider::setMaxValue(float v) {
  if (std::isnan(v)) {
    Log::warning("The maximum of the slider on " + object().name() + " cannot be set to a value that is not a number");
    return;
  }
  max_ = wholeNumbers ? std::round(v) : v;
  setValue(value_);
}

void UiSlider::onPointerDown(const UiPointer& p) { followPointer(p); }

void UiSlider::onDrag(const UiPointer& p) { followPointer(p); }

void UiSlider::followPointer(const UiPointer& p) {
  UiRect* r = rect();
  if (!r) return;
  Rect area = r->screenRect();
  float along = 0;
  // The reversed directions measure from the far edge: with x = 100 and width 200, a pointer at
  // 150 gives 0.25 left to right and 0.75 right to left. An empty rectangle gives 0.
  switch (direction) {
    case UiSliderDirection::LeftToRight: along = area.width > 0 ? (p.position.x - area.x) / area.width : 0; break;
    case UiSliderDirection::RightToLeft: along = area.width > 0 ? 1 - (p.position.x - area.x) / area.width : 0; break;
    case UiSliderDirection::BottomToTop: along = area.height > 0 ? (p.position.y - area.y) / area.height : 0; break;
    case UiSliderDirection::TopToBottom: along = area.height > 0 ? 1 - (p.position.y - area.y) / area.height : 0; break;
  }
  // A drag may leave the rectangle, so the fraction can fall outside 0..1; setNormalizedValue()
  // clamps it.
  setNormalizedValue(along);
}

void UiSlider::showValue() {
  float t = normalizedValue();
  bool horizontal = direction == UiSliderDirection::LeftToRight || direction == UiSliderDirection::RightToLeft;
  bool reversed = direction == UiSliderDirection::RightToLeft || direction == UiSliderDirection::TopToBottom;
  // At t = 0.3 the fill spans 0 to 0.3 with the handle at 0.3; reversed, it spans 0.7 to 1 with
  // the handle at 0.7.
  float from = reversed ? 1 - t : 0, to = reversed ? 1 : t, at = reversed ? 1 - t : t;
  // Writes the slider's own axis only, so the anchors across it stay as authored.
  auto setAxis = [horizontal](Vec2& v, float value) { (horizontal ? v.x : v.y) = value; };
  if (UiRect* fill = fillRect.get()) {
    setAxis(fill->anchorMin, from);
    setAxis(fill->anchorMax, to);
  }
  if (UiRect* handle = handleRect.get()) {
    setAxis(handle->anchorMin, at);
    setAxis(handle->anchorMax, at);
  }
}

}  // namespace qv
