/*
 * Casts a ray downward and turns the answer into enter and exit events. A repeating call or the
 * late frame step leads to CheckGround, with _useLateUpdate choosing between them.
 */
#include "components/Behaviour_GroundDetector.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_GroundDetector::describe(Schema<Behaviour_GroundDetector>& s) {
  using T = Behaviour_GroundDetector;
  s.field("_useLateUpdate", &T::_useLateUpdate)
      .field("_groundTag", &T::_groundTag)
      .field("_groundLayer", &T::_groundLayer)
      .field("_range", &T::_range)
      .field("_isGrounded", &T::_isGrounded);
  s.op("CheckGround", &T::CheckGround);
}

void Behaviour_GroundDetector::onEnable() {
  // The timer is decided here, at enabling, while onLateFrame reads the flag anew on each frame.
  if (!_useLateUpdate) callRepeating("CheckGround", kInterval, kInterval);
}

void Behaviour_GroundDetector::onDisable() { cancelCalls("CheckGround"); }

void Behaviour_GroundDetector::onLateFrame() {
  if (_useLateUpdate) CheckGround();
}

bool Behaviour_GroundDetector::groundBelow() const {
  auto hit =
      runtime().system<PhysicsWorld>().raycast(transform().position(), {0, -1, 0}, _range, uint32_t(_groundLayer));
  if (!hit || !hit->collider) return false;
  // Only the one hit returned is tested against the tag.
  return _groundTag.empty() || hit->collider->object().compareTag(_groundTag);
}

void Behaviour_GroundDetector::CheckGround() {
  bool grounded = groundBelow();
  if (grounded == _isGrounded) return;
  // Stored before raising, so a listener that asks isGrounded() gets the new state.
  _isGrounded = grounded;
  if (grounded) OnGroundEnter.raise();
  else OnGroundExit.raise();
}

}  // namespace qv
