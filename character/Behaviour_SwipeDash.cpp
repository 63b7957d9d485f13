/*
 * Turns a finished flick into one sideways push. The frame callback looks only at the first
 * finger, on the frame it lifts, and hands the signed sideways share of the flick to the dash. The
 * dash then either gives the rigid body a single velocity change or starts a tween that moves the
 * character mover over several frames.
 */
#include "character/Behaviour_SwipeDash.h"

#include <algorithm>

#include "platform/input/InputState.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"
#include "platform/tween/Tweens.h"

namespace qv {

void Behaviour_SwipeDash::describe(Schema<Behaviour_SwipeDash>& s) {
  using T = Behaviour_SwipeDash;
  s.field("_movementType", &T::_movementType)
      .field("_threshold", &T::_threshold)
      .field("_dashAmount", &T::_dashAmount)
      .field("_dashTime", &T::_dashTime);
}

void Behaviour_SwipeDash::onFrame() {
  const auto& fingers = runtime().system<InputState>().touchInput().fingers();
  if (fingers.empty() || !fingers.front().up()) return;
  const Vec2 delta = fingers.front().scaledDelta();
  if (!(delta.length() > _threshold)) return;
  // Normalizing drops the flick's length, so only its direction scales the dash: a delta of (3, 4)
  // gives x = 0.6, and with a dash amount of 100 the result is 60. A leftward flick gives a
  // negative value.
  dash(delta.normalized().x * _dashAmount);
}

void Behaviour_SwipeDash::dash(float k) {
  const Vec3 side = transform().right() * k;
  if (_movementType == SwipeDashMovement::RigidbodyVelocity) {
    if (RigidBody* body = object().getComponent<RigidBody>()) body->addForce(side, ForceMode::VelocityChange);
    else Log::error("Behaviour_SwipeDash on '" + name() + "' needs a rigid body");
    return;
  }
  CharacterMover* mover = object().getComponent<CharacterMover>();
  if (!mover) {
    Log::error("Behaviour_SwipeDash on '" + name() + "' needs a character mover");
    return;
  }
  // A dash still running is stopped first, so the old tween and the new one don't both move the
  // character.
  _movementTween.stop(false);
  Ref<CharacterMover> keep = mover;
  // Each tween call builds on the displacement left by the one before, so that value lives on the
  // heap, shared by the callback and its copies.
  auto m = std::make_shared<Vec3>();
  _movementTween = runtime().system<Tweens>()
                       .value(0, 1, _dashTime,
                              [keep, m, side](float v) {
                                // The pull fades as the displacement nears half of side: from 0
                                // with side.x = 100, v = 0.1 gives 10, then v = 0.2 gives 10 + 80
                                // * 0.2 = 26.
                                v = std::clamp(v, 0.0f, 1.0f);
                                *m = *m + ((side - *m) - *m) * v;
                                if (keep) keep->move(*m);
                              })
                       .tieTo(*this);
}

}  // namespace qv
