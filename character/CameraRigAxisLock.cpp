/*
 * Overwrites the flagged components of the rig state's raw position with zero at the body stage
 * and leaves the others as they were.
 */
#include "character/CameraRigAxisLock.h"

#include "platform/schema/Schema.h"

namespace qv {

void CameraRigAxisLock::describe(Schema<CameraRigAxisLock>& s) {
  s.field("_lockX", &CameraRigAxisLock::_lockX)
      .field("_lockY", &CameraRigAxisLock::_lockY)
      .field("_lockZ", &CameraRigAxisLock::_lockZ);
}

void CameraRigAxisLock::afterStage(VirtualCamera&, RigStage stage, RigState& state) {
  // The position is touched at this stage alone; calls for other stages leave the state unchanged.
  if (stage != RigStage::Body) return;
  if (_lockX) state.rawPosition.x = 0;
  if (_lockY) state.rawPosition.y = 0;
  if (_lockZ) state.rawPosition.z = 0;
}

}  // namespace qv
