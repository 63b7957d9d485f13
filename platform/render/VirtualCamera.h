#pragma once
// A virtual camera: a description of where the real camera should be. The
// live one (highest priority among the enabled; the latest enabled wins a
// tie) runs its pipeline after every frame and places the scene's main
// camera: body (position: the follow target plus an offset, else its own
// object's), aim (rotation: towards the look-at target, else its own
// object's), noise (the CameraNoise on the same object, when enabled), and
// finalize. After each stage the enabled CameraRigExtension components on
// its object, then the callbacks added from code, may change the state. The
// lens field of view becomes the main camera's.
#include <functional>
#include <vector>

#include "platform/render/CameraRig.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class CameraNoise;
class Transform;

class VirtualCamera final : public Component {
 public:
  using StageCallback = std::function<void(VirtualCamera&, RigStage, RigState&)>;

  int priority = 10;
  Ref<Transform> follow;
  Ref<Transform> lookAt;
  Vec3 followOffset;

  float fieldOfView() const { return fieldOfView_; }
  // Refused (logged) outside 0..180 degrees.
  void setFieldOfView(float degrees);

  // The noise stage on this object, enabled or not; null when there is none.
  CameraNoise* noise() const;

  // The live virtual camera of the current runtime; null when none is enabled.
  static VirtualCamera* live();
  bool isLive() const { return live() == this; }

  // Runs the pipeline for a frame of dt seconds; the result is also kept in state().
  const RigState& evaluate(float dt);
  const RigState& state() const { return state_; }

  // Returns a handle for removeStageCallback.
  int addStageCallback(StageCallback callback);
  void removeStageCallback(int handle);

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onLateFrame() override;

  static void describe(Schema<VirtualCamera>& s);

 private:
  void runExtensions(RigStage stage);

  float fieldOfView_ = 60;
  RigState state_;
  std::vector<std::pair<int, StageCallback>> callbacks_;
  int nextCallback_ = 1;
};

}  // namespace qv
