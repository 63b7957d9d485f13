/*
 * Each frame projects the target to screen coordinates, switches the arrow image on or off, then
 * places and turns the arrow. Visibility is decided from the raw projection, and the position from
 * the mirrored and clamped one. The angle is worked out separately, from the target's direction in
 * camera space. Without a target or a camera the arrow stays as it was.
 */
#include "views/View_IndicatorArrow.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace qv {

void View_IndicatorArrow::describe(Schema<View_IndicatorArrow>& s) {
  using Self = View_IndicatorArrow;
  s.field("_disableWhenTargetOnScreen", &Self::_disableWhenTargetOnScreen)
      .field("_borderSize", &Self::_borderSize)
      .field("_targetTransform", &Self::_targetTransform)
      .field("_arrowRectTransform", &Self::_arrowRectTransform)
      .field("_arrowImage", &Self::_arrowImage)
      .field("_mainCamera", &Self::_mainCamera);
  s.hook("_onArrowEnabled", &Self::_onArrowEnabled).hook("_onArrowDisabled", &Self::_onArrowDisabled);
  // SetTarget is overloaded, so the cast selects the version that takes a scene object.
  s.op("SetTarget", static_cast<void (Self::*)(SceneObject*)>(&Self::SetTarget));
}

void View_IndicatorArrow::onCreate() {
  // References that are already set win; the object's own widgets only fill the gaps.
  if (!_arrowRectTransform) _arrowRectTransform = getComponent<UiRect>();
  if (!_arrowImage) _arrowImage = getComponent<UiImage>();
}

void View_IndicatorArrow::onFrame() { UpdateArrow(); }

void View_IndicatorArrow::UpdateArrow() {
  if (!_targetTransform) return;
  if (!_mainCamera) _mainCamera = Camera::main();
  if (!_mainCamera) {
    Log::warning("View_IndicatorArrow on " + object().name() + " has no camera");
    return;
  }
  const Vec3 target = _targetTransform->position();
  _targetScreePoint = _mainCamera->worldToScreen(target);
  const float width = float(runtime().project().screen.width), height = float(runtime().project().screen.height);
  const float border = _borderSize;
  Vec3 p = _targetScreePoint;

  if (_disableWhenTargetOnScreen && _arrowImage) {
    // With a width of 1000 and a border of 50, x counts as on screen strictly between 50 and 950.
    const bool offScreen = p.x <= border || p.y <= border || p.x >= width - border || p.y >= height - border;
    // Comparing with the image's current state raises each hook on a change only, not on every
    // frame.
    if (offScreen && !_arrowImage->enabled()) {
      _arrowImage->setEnabled(true);
      _onArrowEnabled.raise();
    } else if (!offScreen && _arrowImage->enabled()) {
      _arrowImage->setEnabled(false);
      _onArrowDisabled.raise();
    }
  }

  // Behind the camera the projection comes out mirrored through the centre.
  if (p.z < 0) p = {-p.x, -p.y, -p.z};
  if (_arrowRectTransform) {
    // The upper bound is kept from falling below the border, because std::clamp is undefined when
    // its bounds cross. A width of 80 with a border of 50 would give 30, so 50 is used.
    _arrowRectTransform->setScreenPosition(
        {std::clamp(p.x, border, std::max(border, width - border)), std::clamp(p.y, border, std::max(border, height - border))});
    const Vec3 local = _mainCamera->transform().rotation().inverse() * (target - _mainCamera->transform().position());
    // A target straight to the right gives 90 - 90 = 0 degrees, one above gives 90 and one below
    // gives -90, so the arrow picture has to point right when unrotated.
    const float degrees = std::atan2(local.x, -local.y) * 180.0f / float(M_PI) - 90.0f;
    _arrowRectTransform->transform().setLocalEuler({0, 0, degrees});
  }
}

}  // namespace qv
