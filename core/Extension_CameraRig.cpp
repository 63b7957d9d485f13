/*
 * Shakes a virtual camera by setting its noise gain and leaving a tween-library timer to end it,
 * so the call returns at once.
 */
#include "core/Extension_CameraRig.h"

#include "platform/log/Log.h"
#include "platform/render/CameraNoise.h"
#include "platform/render/VirtualCamera.h"
#include "platform/runtime/Ref.h"
#include "platform/tween/Tweens.h"

namespace qv {

void Extension_CameraRig::Shake(VirtualCamera& vCam, float time, float intensity) {
  CameraNoise* noise = vCam.noise();
  if (!noise) {
    Log::error("Cannot shake the camera " + vCam.name() + ": the virtual camera has no noise component");
    return;
  }
  noise->amplitudeGain = intensity;
  // Held weakly: the camera may be gone when the shake ends.
  Ref<CameraNoise> held(noise);
  vCam.runtime().system<Tweens>().delayedCall(time, [held] {
    // Writes 0 rather than the gain from before the shake, so an earlier nonzero gain is not
    // restored.
    if (CameraNoise* n = held.get()) n->amplitudeGain = 0;
  });
}

}  // namespace qv
