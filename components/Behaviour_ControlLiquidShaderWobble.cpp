/*
 * Each frame runs three steps in order: the stored slosh amounts decay toward zero, a sine of the
 * running time turns them into the swing written to the material, and the container's latest
 * movement is added to them. Movement measured in one frame therefore first shows in the next.
 */
#include "components/Behaviour_ControlLiquidShaderWobble.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/Drawable.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Time.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_ControlLiquidShaderWobble::describe(Schema<Behaviour_ControlLiquidShaderWobble>& s) {
  using T = Behaviour_ControlLiquidShaderWobble;
  s.field("_maxWobble", &T::_maxWobble).field("_wobbleSpeed", &T::_wobbleSpeed).field("_recovery", &T::_recovery);
}

void Behaviour_ControlLiquidShaderWobble::onCreate() {
  _renderer = object().getComponent<Drawable>();
  _lastPos = transform().position();
  _lastRot = transform().euler();
}

void Behaviour_ControlLiquidShaderWobble::onFrame() {
  const float dt = time().delta;
  // The velocity below divides by the delta. The last pose also stays as it was, so movement made
  // while time stands still counts in the next running frame.
  if (dt <= 0) return;
  _time += dt;
  // The cap stops a long frame from overshooting zero: a delta of 0.5 with a recovery of 4 gives
  // 2, cut to 1, which lands exactly on zero.
  _wobbleAmountToAddX += (0 - _wobbleAmountToAddX) * std::min(1.0f, dt * _recovery);
  _wobbleAmountToAddZ += (0 - _wobbleAmountToAddZ) * std::min(1.0f, dt * _recovery);
  _pulse = 2 * std::numbers::pi_v<float> * _wobbleSpeed;
  _wobbleAmountX = _wobbleAmountToAddX * std::sin(_pulse * _time);
  _wobbleAmountZ = _wobbleAmountToAddZ * std::sin(_pulse * _time);
  if (Drawable* r = _renderer.get()) {
    r->material().setFloat("_WobbleX", _wobbleAmountX);
    r->material().setFloat("_WobbleZ", _wobbleAmountZ);
  }
  const Vec3 position = transform().position();
  const Vec3 euler = transform().euler();
  _velocity = (_lastPos - position) * (1 / dt);
  _angularVelocity = euler - _lastRot;
  // The clamp limits what one frame adds, not the sum: at 0.03, a velocity of 2 without turning
  // gives 0.06 and adds 0.03.
  _wobbleAmountToAddX += std::clamp((_velocity.x + _angularVelocity.z * 0.2f) * _maxWobble, -_maxWobble, _maxWobble);
  _wobbleAmountToAddZ += std::clamp((_velocity.z + _angularVelocity.x * 0.2f) * _maxWobble, -_maxWobble, _maxWobble);
  _lastPos = position;
  _lastRot = euler;
}

}  // namespace qv
