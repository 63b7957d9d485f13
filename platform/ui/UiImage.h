#pragma once
// A coloured rectangle, optionally showing a sprite, optionally drawn only in
// part (a fill that grows horizontally, vertically or around the centre).
#include <string>

#include "platform/ui/UiWidget.h"

namespace qv {

template <class T>
class Schema;

enum class UiFillMethod { None, Horizontal, Vertical, Radial };

class UiImage final : public UiWidget {
 public:
  Color color;
  std::string sprite;  // a resource path; empty draws the plain colour
  UiFillMethod fillMethod = UiFillMethod::None;
  bool raycastTarget = true;

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; a value that is not a number is refused (logged) and the old one kept.
  void setFillAmount(float amount);

  bool isRaycastTarget() const override { return raycastTarget; }
  void onCreate() override;

  static void describe(Schema<UiImage>& s);

 private:
  float fillAmount_ = 1;
};

}  // namespace qv
