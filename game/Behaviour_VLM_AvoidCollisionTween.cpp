/*
 * Each frame asks the physics world whether a box around this object is occupied and answers with
 * a height tween. The first frame stores the part's local position, which the later raise returns
 * to, and disables the collider. While the box is occupied the part is sent to its low height, and
 * _movingDown remembers that, so the first empty frame starts a single raise.
 */
#include "game/Behaviour_VLM_AvoidCollisionTween.h"

#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/schema/Schema.h"
#include "platform/tween/Tweens.h"

namespace qv {

void Behaviour_VLM_AvoidCollisionTween::describe(Schema<Behaviour_VLM_AvoidCollisionTween>& s) {
  using T = Behaviour_VLM_AvoidCollisionTween;
  s.field("_transformToMove", &T::_transformToMove)
      .field("_tweenSpeed", &T::_tweenSpeed)
      .field("_downTweenHeight", &T::_downTweenHeight)
      .field("_startPos", &T::_startPos)
      .field("_movingDown", &T::_movingDown);
}

BoxCollider* Behaviour_VLM_AvoidCollisionTween::_box() const {
  BoxCollider* box = getComponent<BoxCollider>();
  if (!box) Log::error("Behaviour_VLM_AvoidCollisionTween on '" + name() + "' needs a BoxCollider on the same object");
  return box;
}

void Behaviour_VLM_AvoidCollisionTween::onFirstFrame() {
  if (Transform* part = _transformToMove.get()) _startPos = part->localPosition();
  // Off, the box never collides with anything itself; its bounds still give the query's size.
  if (BoxCollider* box = _box()) box->setEnabled(false);
}

// One result slot is enough, since presence is the whole question. The query is centred on this
// object's position, not on the centre of the bounds.
bool Behaviour_VLM_AvoidCollisionTween::anythingInside(const BoxCollider& box) const {
  Collider* hit = nullptr;
  return runtime().system<PhysicsWorld>().overlapBoxInto(transform().position(), box.bounds().extents, Quat::identity(),
                                                         &hit, 1) > 0;
}

void Behaviour_VLM_AvoidCollisionTween::tweenTo(Transform& part, float localY) {
  _tween.stop();
  _tween = runtime().system<Tweens>().moveAxis(part, Axis::Y, localY, _tweenSpeed, true);
  _tween.bySpeed();
}

void Behaviour_VLM_AvoidCollisionTween::onFrame() {
  Transform* part = _transformToMove.get();
  BoxCollider* box = _box();
  if (!box) return;
  if (!part) {
    Log::error("Behaviour_VLM_AvoidCollisionTween on '" + name() + "' has no _transformToMove set");
    return;
  }
  if (anythingInside(*box)) {
    // The low height is a local Y, not a distance below the start: at -0.2, a part that began at
    // 1.5 still goes to -0.2.
    tweenTo(*part, _downTweenHeight);
    _movingDown = true;
  } else if (_movingDown) {
    tweenTo(*part, _startPos.y);
    _movingDown = false;
  }
}

}  // namespace qv
