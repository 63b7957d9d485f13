/*
 * Passes a shake request, made through the "Shake" operation or on enable when _playOnEnable is
 * set, to the camera rig with the authored time and amount.
 */
#include "character/Behaviour_CameraShake.h"

#include "core/Extension_CameraRig.h"
#include "platform/log/Log.h"
#include "platform/render/VirtualCamera.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_CameraShake::describe(Schema<Behaviour_CameraShake>& s) {
  using T = Behaviour_CameraShake;
  s.field("_virtualCamera", &T::_virtualCamera)
      .field("_shakeTime", &T::_shakeTime)
      .field("_shakeAmount", &T::_shakeAmount)
      .field("_playOnEnable", &T::_playOnEnable);
  s.op("Shake", &T::Shake);
}

void Behaviour_CameraShake::onEnable() {
  if (_playOnEnable) Shake();
}

void Behaviour_CameraShake::Shake() {
  VirtualCamera* cam = _virtualCamera.get();
  // Without a camera the call logs an error and changes nothing, so an unset reference is
  // harmless.
  if (!cam) {
    Log::error("Behaviour_CameraShake on '" + name() + "' has no _virtualCamera to shake");
    return;
  }
  Extension_CameraRig::Shake(*cam, _shakeTime, _shakeAmount);
}

}  // namespace qv
