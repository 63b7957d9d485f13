#pragma once
// Sinks a part while anything is inside a box, and raises it back to its
// start height once the box is empty. The box collider on this object is
// switched off at start and serves only as the shape of the query.
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace qv {

template <class T>
class Schema;
class BoxCollider;

class Behaviour_VLM_AvoidCollisionTween : public Component {
 public:
  static void describe(Schema<Behaviour_VLM_AvoidCollisionTween>& s);

  void setTransformToMove(Transform* part) { _transformToMove = part; }
  bool movingDown() const { return _movingDown; }
  bool tweenRunning() const { return _tween.running(); }
  Vec3 startPos() const { return _startPos; }

  void onFirstFrame() override;
  void onFrame() override;

 private:
  BoxCollider* _box() const;
  bool anythingInside(const BoxCollider& box) const;
  void tweenTo(Transform& part, float localY);

  Ref<Transform> _transformToMove;
  float _tweenSpeed = 10;
  float _downTweenHeight = -0.2f;
  TweenHandle _tween;
  Vec3 _startPos{};
  bool _movingDown = false;
};

}  // namespace qv
