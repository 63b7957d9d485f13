/*
 * Pinch events switch zooming on and off, and while it is on each frame nudges the camera's field
 * of view by an amount that grows with the pinch value and the frame time. The first frame
 * subscribes to those events and records the camera's current width as the upper limit.
 * Destruction removes the same two listeners.
 */
#include "character/Behaviour_ZoomPinch.h"

#include "character/Behaviour_PinchInput.h"
#include "platform/log/Log.h"
#include "platform/render/VirtualCamera.h"
#include "platform/runtime/Time.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_ZoomPinch::describe(Schema<Behaviour_ZoomPinch>& s) {
  using T = Behaviour_ZoomPinch;
  s.field("_sensibilityInput", &T::_sensibilityInput)
      .field("_deadZoneInput", &T::_deadZoneInput)
      .field("_minFov", &T::_minFov)
      .field("_reversedDirection", &T::_reversedDirection)
      .field("_vCamera", &T::_vCamera)
      .field("_clampInput", &T::_clampInput);
  s.op("Setup", &T::Setup).op("ZoomActive", &T::ZoomActive).op("ZoomDisable", &T::ZoomDisable);
}

void Behaviour_ZoomPinch::onFirstFrame() {
  if (Behaviour_PinchInput* pinch = _clampInput.get()) {
    pinch->onClampEnter.addListener({this, &Behaviour_ZoomPinch::ZoomActive});
    pinch->onClampExit.addListener({this, &Behaviour_ZoomPinch::ZoomDisable});
    subscribed_ = true;
  } else {
    Log::error("Behaviour_ZoomPinch on '" + name() + "' needs a _clampInput to follow");
  }
  Setup();
}

void Behaviour_ZoomPinch::onDestroy() {
  // The component can be destroyed before its first frame, when there are no listeners to remove.
  if (!subscribed_) return;
  if (Behaviour_PinchInput* pinch = _clampInput.get()) {
    pinch->onClampEnter.removeListener({this, &Behaviour_ZoomPinch::ZoomActive});
    pinch->onClampExit.removeListener({this, &Behaviour_ZoomPinch::ZoomDisable});
  }
}

void Behaviour_ZoomPinch::Setup() {
  // Calling this again moves the limit to the camera's present width, so after zooming in the
  // wider views become unreachable. Without a camera the old limit stays.
  if (VirtualCamera* cam = _vCamera.get()) _maxFoV = cam->fieldOfView();
}

void Behaviour_ZoomPinch::onFrame() {
  if (!_zoomActive) return;
  VirtualCamera* cam = _vCamera.get();
  Behaviour_PinchInput* pinch = _clampInput.get();
  if (!cam || !pinch) return;
  const float c = pinch->clampValue();
  // The bounds are strict, so with a dead zone of 10 a value of exactly 10 already zooms.
  if (IsInDeadZone(c)) return;
  // A pinch value of 50, a frame of 0.02 s and sensibility 1 add 5 * 0.02 = 0.1, or take away 0.1
  // when the direction is reversed.
  const float f = cam->fieldOfView() + c / 10 * time().delta * _sensibilityInput * GetDirection();
  if (f > _maxFoV || f < _minFov) return;  // no partial step toward a bound
  cam->setFieldOfView(f);
}

}  // namespace qv
