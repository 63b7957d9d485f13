#pragma once
// Caps how fast the body may rise and, optionally, move sideways. Falling is
// never limited.
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace qv {

template <class T>
class Schema;
class RigidBody;

class Behaviour_VLM_SpeedLimiter : public Component {
 public:
  static void describe(Schema<Behaviour_VLM_SpeedLimiter>& s);

  // The velocity a body moving at `v` is left with.
  Vec3 limited(Vec3 v) const;

  void setLimitX(bool on) { _limitX = on; }
  void setMaxUpSpeed(float speed) { _maxUpSpeed = speed; }
  void setMaxSideSpeed(float speed) { _maxSideSpeed = speed; }

  void onPhysicsStep() override;

 private:
  RigidBody* _rb() const;

  float _maxUpSpeed = 5;
  bool _limitX = false;
  float _maxSideSpeed = 5;
};

}  // namespace qv
