/*
 * The state sits in plain members, so both velocities persist between calls of the frame hook and
 * the physics-step hook.
 */
#pragma once
// Sideways sliding that follows the finger's horizontal movement.
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace qv {

template <class T>
class Schema;

enum class SlideFollowMovement { RigidbodyAcceleration = 0, CharacterController = 1 };

// Both callbacks act on one instance and share its public fields, so a change to a velocity stays
// visible to the next callback.
class Behaviour_SlideFollow : public Component {
 public:
  static void describe(Schema<Behaviour_SlideFollow>& s);

  void onFrame() override;
  void onPhysicsStep() override;

  SlideFollowMovement _movementType = SlideFollowMovement::RigidbodyAcceleration;
  float _slideSensibility = 100;
  Vec3 _currentVelocity;
  Vec3 _targetVelocity;
};

}  // namespace qv
