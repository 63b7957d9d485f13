#pragma once
// Fits its panel into the device's safe area, away from notches and rounded
// corners. It checks every frame, so a rotation or a resized window
// re-anchors the panel on the next frame. It expects a UiRect on its own
// object and a canvas above it.
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace qv {

template <class T>
class Schema;

class View_SafeArea : public Component {
 public:
  // The safe area last applied, in screen pixels; all zero until the first frame.
  Rect lastSafeArea{};

  static void describe(Schema<View_SafeArea>& s);

  void onFrame() override;

 private:
  // False when the panel could not be fitted yet (its canvas has no size).
  bool apply(const Rect& safeArea);
  bool _applied = false;
};

}  // namespace qv
