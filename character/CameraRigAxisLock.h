#pragma once
// Pins chosen axes of a virtual camera's placed position to zero, after the
// rig's body stage.
#include "platform/render/CameraRig.h"

namespace qv {

class CameraRigAxisLock : public CameraRigExtension {
 public:
  static void describe(Schema<CameraRigAxisLock>& s);

  void afterStage(VirtualCamera& camera, RigStage stage, RigState& state) override;

  bool _lockX = false;
  bool _lockY = false;
  bool _lockZ = false;
};

}  // namespace qv
