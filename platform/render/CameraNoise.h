#pragma once
// The noise stage of a virtual camera: a shake of position and rotation made
// of a few sine waves per axis with fixed phases, so the same run shakes the
// same way. The amplitude gain scales the whole shake (0 stops it); the
// frequency gain speeds it up or slows it down without a jump.
#include "platform/render/CameraRig.h"

namespace qv {

template <class T>
class Schema;

class CameraNoise final : public Component {
 public:
  float amplitudeGain = 1;
  float frequencyGain = 1;
  Vec3 positionAmplitude{0.1f, 0.1f, 0};  // world units along the camera's own axes
  Vec3 rotationAmplitude{1, 1, 0.5f};     // degrees about the camera's own axes
  float frequency = 1;                    // cycles per second at frequency gain 1
  int seed = 0;

  // Advances the shake by dt seconds and adds it to the state's corrections.
  void apply(RigState& state, float dt);
  // The shake at the current noise time, per axis in -1..1 (position, then rotation).
  Vec3 positionShake() const;
  Vec3 rotationShake() const;

  static void describe(Schema<CameraNoise>& s);

 private:
  float channel(int index) const;
  double phase_ = 0;  // noise time in cycles
};

}  // namespace qv
