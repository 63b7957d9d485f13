/*
 * Describes the image's fields and keeps its fill amount within 0 to 1. Scene data is bound to the
 * private field directly, so onCreate() applies the range there, while later changes go through
 * setFillAmount().
 */
#include "platform/ui/UiImage.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/schema/Schema.h"

namespace qv {

void UiImage::describe(Schema<UiImage>& s) {
  s.field("color", &UiImage::color)
      .field("sprite", &UiImage::sprite)
      .field("fillMethod", &UiImage::fillMethod)
      .field("fillAmount", &UiImage::fillAmount_)
      .field("raycastTarget", &UiImage::raycastTarget);
  s.op("setFillAmount", &UiImage::setFillAmount);
}

// An authored amount is read straight into the field; bring it into range.
void UiImage::onCreate() { fillAmount_ = std::isnan(fillAmount_) ? 1.0f : clamp01(fillAmount_); }

void UiImage::setFillAmount(float amount) {
  // Tested before clamping so that a NaN never replaces the current amount; 1.5 is simply stored
  // as 1.
  if (std::isnan(amount)) {
    Log::warning("The fill amount of the image on " + object().name() + " was set to a value that is not a number; it is kept");
    return;
  }
  fillAmount_ = clamp01(amount);
}

}  // namespace qv
