#pragma once
// Helpers for the virtual-camera rig.

namespace qv {

class VirtualCamera;

class Extension_CameraRig {
 public:
  // Sets the noise stage's amplitude gain to `intensity` and, `time` seconds
  // of game time later, back to 0; a camera without a noise stage logs an
  // error and is left alone.
  static void Shake(VirtualCamera& vCam, float time, float intensity);
};

}  // namespace qv
