#pragma once
// A sideways dash along the object's right axis when a finger lifts during a
// sideways flick.
#include "platform/runtime/Component.h"
#include "platform/tween/TweenHandle.h"

namespace qv {

template <class T>
class Schema;

enum class SwipeDashMovement { RigidbodyVelocity = 0, CharacterController = 1 };

class Behaviour_SwipeDash : public Component {
 public:
  static void describe(Schema<Behaviour_SwipeDash>& s);

  void onFrame() override;

  SwipeDashMovement _movementType = SwipeDashMovement::RigidbodyVelocity;
  float _threshold = 0.1f;
  float _dashAmount = 100;
  float _dashTime = 0.25f;
  TweenHandle _movementTween;

 private:
  void dash(float k);
};

}  // namespace qv
