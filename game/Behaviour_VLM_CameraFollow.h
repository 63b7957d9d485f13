#pragma once
// Keeps the camera's object on the player: after every frame it moves towards
// the target's position plus an offset, eased so that the body's cartwheels
// and the physics steps between frames do not shake the picture. The target
// is `_target` when set, else the game manager's player, so the camera stays
// with whichever rig registered itself last. The rotation is left as authored.
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class Transform;

class Behaviour_VLM_CameraFollow : public Component {
 public:
  static void describe(Schema<Behaviour_VLM_CameraFollow>& s);

  Transform* target() const;
  void setTarget(Transform* target) { _target = target; }
  Vec3 offset() const { return _offset; }
  void setOffset(Vec3 offset) { _offset = offset; }
  float smoothTime() const { return _smoothTime; }
  // Refused (logged) below 0; 0 follows without easing.
  void setSmoothTime(float seconds);

  // Where the camera should be now, the offset included; false without a target.
  bool desiredPosition(Vec3& out) const;
  // Puts the camera on its target at once (the next ease starts from there).
  void SnapToTarget();

  void onCreate() override;
  void onLateFrame() override;

 private:
  Ref<Transform> _target;
  Vec3 _offset{0, 2, -12};
  float _smoothTime = 0.25f;
  // Set once a target was seen: the first is jumped to, so a run does not open
  // on a flight across the level; later moves (a rig switched in, a checkpoint) are eased.
  bool _hadTarget = false;
};

}  // namespace qv
