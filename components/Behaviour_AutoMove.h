#pragma once
// Moves its object every physics step along a fixed direction, by one of five
// means. Unless told otherwise it moves only while the game is in the
// required state; `velocity` is the step it computed last (zero when idle).
#include <cstdint>

#include "core/GameState.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace qv {

template <class T>
class Schema;
class RigidBody;

enum class MoveType : int32_t {
  RigidbodyForce = 0,
  RigidbodyVelocity = 1,
  RigidbodyMovePosition = 2,
  DirectTranslate = 3,
  CharacterController = 4,
};

class Behaviour_AutoMove : public Component {
 public:
  static void describe(Schema<Behaviour_AutoMove>& s);

  MoveType moveType = MoveType::RigidbodyForce;
  GameState requiredGameState = GameState::Play;
  bool dontRequideGameState = false;
  Vec3 moveDirection{};
  float moveSpeed = 0;

  Vec3 velocity() const { return _velocity; }

  void SetMoveSpeed(float v) { moveSpeed = v; }
  void UpdateSpeed(float v) { moveSpeed += v; }
  void StopMoving();

  void onPhysicsStep() override;

 private:
  bool mayMove() const;
  RigidBody* body() const;
  void move(float dt);

  Vec3 _velocity{};
};

}  // namespace qv
