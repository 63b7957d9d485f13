#pragma once
// A value between a minimum and a maximum that the pointer drags along the
// slider's rectangle. OnValueChanged is raised only when the value really
// changes; the WithoutNotify setter changes it silently (for views that show
// a value without reacting to it). An optional fill rectangle and handle
// rectangle are re-anchored to show the value.
#include "platform/events/EventHook.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/UiWidget.h"

namespace qv {

template <class T>
class Schema;

enum class UiSliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class UiSlider final : public UiControl {
 public:
  EventHook<float> OnValueChanged;

  bool wholeNumbers = false;
  UiSliderDirection direction = UiSliderDirection::LeftToRight;
  Ref<UiRect> fillRect;    // spans from the start to the value
  Ref<UiRect> handleRect;  // sits at the value

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  float value() const { return value_; }
  // 0 at the minimum, 1 at the maximum; 0 when both are equal.
  float normalizedValue() const;

  // Changing a bound brings the value back into range, which notifies when it moves.
  void setMinValue(float v);
  void setMaxValue(float v);
  void setValue(float v);
  void setValueWithoutNotify(float v);
  void setNormalizedValue(float t);

  void onCreate() override;
  void onPointerDown(const UiPointer& p) override;
  void onDrag(const UiPointer& p) override;

  static void describe(Schema<UiSlider>& s);

 private:
  // The value as it would be stored: rounded when whole, inside the bounds.
  float conform(float v) const;
  // Returns whether the value changed.
  bool store(float v);
  void followPointer(const UiPointer& p);
  void showValue();

  float min_ = 0;
  float max_ = 1;
  float value_ = 0;
};

}  // namespace qv
