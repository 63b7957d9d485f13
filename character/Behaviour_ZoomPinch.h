#pragma once
// Zooms a virtual camera's lens with a pinch: spreading the fingers widens
// the view by default, never past the width it had at start.
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class VirtualCamera;
class Behaviour_PinchInput;

class Behaviour_ZoomPinch : public Component {
 public:
  static void describe(Schema<Behaviour_ZoomPinch>& s);

  void onFirstFrame() override;
  void onFrame() override;
  void onDestroy() override;

  void Setup();
  void ZoomActive() { _zoomActive = true; }
  void ZoomDisable() { _zoomActive = false; }
  bool IsInDeadZone(float clampValue) const { return -_deadZoneInput < clampValue && clampValue < _deadZoneInput; }
  float GetDirection() const { return _reversedDirection ? -1.0f : 1.0f; }

  float _sensibilityInput = 1;
  float _deadZoneInput = 10;
  float _minFov = 10;
  bool _reversedDirection = false;
  Ref<VirtualCamera> _vCamera;
  Ref<Behaviour_PinchInput> _clampInput;
  float _maxFoV = 60;
  bool _zoomActive = false;

 private:
  bool subscribed_ = false;
};

}  // namespace qv
