#pragma once
// What the virtual-camera rig passes along its pipeline. Each stage works on
// the raw pose (body: where the camera is, aim: where it looks) or on the
// corrections added on top (noise); extensions run after every stage and may
// change any of it. The camera ends at raw pose plus corrections.
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace qv {

class VirtualCamera;
template <class T>
class Schema;

enum class RigStage { Body, Aim, Noise, Finalize };

struct RigState {
  Vec3 rawPosition;
  Quat rawRotation;
  Vec3 positionCorrection;
  Quat rotationCorrection;
  float fieldOfView = 60;

  Vec3 finalPosition() const { return rawPosition + positionCorrection; }
  Quat finalRotation() const { return (rawRotation * rotationCorrection).normalized(); }
};

// A component on a virtual camera's object that adjusts the rig's result.
class CameraRigExtension : public Component {
 public:
  // Called after each stage while this extension is enabled.
  virtual void afterStage(VirtualCamera& camera, RigStage stage, RigState& state) {}

  static void describe(Schema<CameraRigExtension>&) {}
};

}  // namespace qv
