/*
 * Drives a CharacterMover with two velocities kept apart: a vertical one that onFrame() changes by
 * gravity, and a horizontal one that a jump sets and a landing fades out. A finger lift reaches
 * Jump(), which checks the ground and the game state before jumpNextFrame() sets both velocities a
 * frame later. The ground detector's event calls EndJump(), which starts the slowdown. The
 * handlers are attached one frame after enabling and removed on disabling, with subscribed_
 * keeping the two in step.
 */
#include "character/Behaviour_PlayerReleaseJump.h"

#include <cmath>

#include "components/Behaviour_GroundDetector.h"
#include "core/GameManager.h"
#include "platform/input/InputState.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/CharacterMover.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Time.h"
#include "platform/schema/Schema.h"
#include "platform/tween/Tweens.h"

namespace qv {
namespace {
constexpr float kGroundPress = -4;  // keeps a standing character pressed to the ground
}

void Behaviour_PlayerReleaseJump::describe(Schema<Behaviour_PlayerReleaseJump>& s) {
  using T = Behaviour_PlayerReleaseJump;
  s.field("_jumpUpForce", &T::_jumpUpForce)
      .field("_gravity", &T::_gravity)
      .field("_jumpForwardForce", &T::_jumpForwardForce)
      .field("_forwardSlowdownTime", &T::_forwardSlowdownTime)
      .field("_terminalVelocity", &T::_terminalVelocity);
  s.hook("OnJump", &T::OnJump).hook("OnEndJump", &T::OnEndJump);
  s.op("EndJump", &T::EndJump);
}

void Behaviour_PlayerReleaseJump::onCreate() {
  _groundDetector = object().getComponentInChildren<Behaviour_GroundDetector>(true);
  _characterController = object().getComponent<CharacterMover>();
}

void Behaviour_PlayerReleaseJump::onEnable() { startRoutine(subscribeNextFrame()); }

Routine Behaviour_PlayerReleaseJump::subscribeNextFrame() {
  co_await nextFrame();
  // Should two of these routines be waiting after quick enabling, the flag lets only the first
  // attach the handlers; otherwise one finger lift would call Jump() twice.
  if (subscribed_) co_return;
  if (Behaviour_GroundDetector* g = _groundDetector.get()) g->OnGroundEnter += {this, &Behaviour_PlayerReleaseJump::EndJump};
  runtime().system<InputState>().touchInput().onFingerUp += {this, &Behaviour_PlayerReleaseJump::Jump};
  subscribed_ = true;
}

void Behaviour_PlayerReleaseJump::onDisable() { unsubscribe(); }

void Behaviour_PlayerReleaseJump::unsubscribe() {
  if (!subscribed_) return;
  if (Behaviour_GroundDetector* g = _groundDetector.get()) g->OnGroundEnter -= {this, &Behaviour_PlayerReleaseJump::EndJump};
  runtime().system<InputState>().touchInput().onFingerUp -= {this, &Behaviour_PlayerReleaseJump::Jump};
  subscribed_ = false;
}

bool Behaviour_PlayerReleaseJump::grounded() const {
  const Behaviour_GroundDetector* g = _groundDetector.get();
  return g && g->isGrounded();
}

// Follows from v * v = 2 * g * h: a height of 1 under a gravity of -15 gives the root of 30, about
// 5.48. The gravity must be negative while the force is positive, or the root is of a negative
// number and yields NaN.
float Behaviour_PlayerReleaseJump::takeOffSpeed() const { return std::sqrt(_jumpUpForce * -2 * _gravity); }

void Behaviour_PlayerReleaseJump::onFrame() {
  const float dt = time().delta;
  float vy = _verticalVelocity.y;
  // Without this reset the fall speed would keep growing on the ground, and stepping off a ledge
  // would start with a plunge. The test for vy < 0 lets a fresh take-off speed through while the
  // detector still reports ground.
  if (grounded() && vy < 0) vy = kGroundPress;
  // Only the rise is bounded by the terminal velocity, so a fall is not capped by it.
  if (vy < _terminalVelocity) vy += _gravity * dt;
  _verticalVelocity.y = vy;
  if (CharacterMover* mover = _characterController.get()) mover->move((_horizontalVelocity + _verticalVelocity) * dt);
}

void Behaviour_PlayerReleaseJump::Jump(const Finger&) {
  const GameManager* gm = GameManager::instance.get();
  if (!grounded() || !gm || gm->gameState != GameState::Play) return;
  startRoutine(jumpNextFrame());
}

Routine Behaviour_PlayerReleaseJump::jumpNextFrame() {
  co_await nextFrame();
  _verticalVelocity.y = takeOffSpeed();
  _horizontalVelocity = transform().forward() * _jumpForwardForce;
  OnJump.raise();
}

void Behaviour_PlayerReleaseJump::EndJump() {
  Tweens& tweens = runtime().system<Tweens>();
  // The callbacks run on later frames, so they hold a Ref and test it before touching the
  // component.
  Ref<Behaviour_PlayerReleaseJump> self = this;
  // x and z fade separately but start together and last equally long, so the run slows down
  // without changing its heading.
  tweens.value(_horizontalVelocity.x, 0, _forwardSlowdownTime, [self](float v) {
    if (self) self->_horizontalVelocity.x = v;
  }).tieTo(*this);
  tweens.value(_horizontalVelocity.z, 0, _forwardSlowdownTime, [self](float v) {
    if (self) self->_horizontalVelocity.z = v;
  }).tieTo(*this);
  // OnEndJump marks the end of the slowdown, not the landing: with the default time it comes half
  // a second after touching the ground.
  tweens.delayedCall(_forwardSlowdownTime, [self] {
    if (self) self->OnEndJump.raise();
  }, true).tieTo(*this);
}

}  // namespace qv
