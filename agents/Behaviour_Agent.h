#pragma once
// An agent that walks the navigation grid on its own: it wanders between
// random points, now and then takes up a target from the scene's list and
// walks to it, and reports taking up, giving up and reaching targets.
#include <cstdint>

#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace qv {

template <class T>
class Schema;
class PathMover;
class DestinationSetter;
class Transform;

class Behaviour_Agent : public Component {
 public:
  static void describe(Schema<Behaviour_Agent>& s);

  float _moveSpeed = 3;
  float _distanceDetection = 20;
  float _rateFindTime = 0.3f;
  float _followTargetTime = 10;
  float _changeRandomDirectionTime = 5;
  float _timeoutStopped = 0.5f;
  float _stoppedDistanceCheckThreshold = 0.2f;
  float _probabilityToFollow = 10;
  float _distanceToReach = 1;
  float _reachedCoolDownDuration = 5;
  float _distanceMoveRandom = 35;
  Ref<PathMover> _pathMover;
  Ref<DestinationSetter> _destinationSetter;
  Ref<Transform> _lastReached;
  float _radiusRandomMoviment = 10;
  Vec3 _lastPosition{0, -100, 0};
  bool _lookingForTarget = true;
  bool _inReachedCoolDown = false;
  EventHook<> _onFoundTarget;
  EventHook<> _onLostTarget;
  EventHook<> _onReachTarget;

  float moveSpeed() const { return _moveSpeed; }
  EventHook<>& onFoundTarget() { return _onFoundTarget; }
  EventHook<>& onLostTarget() { return _onLostTarget; }
  EventHook<>& onReachTarget() { return _onReachTarget; }
  Transform* destination() const;

  // Overridable by agents derived from this one.
  virtual void CheckIsMoving();
  virtual void FindTargetWithCustomMethod() {}
  virtual void TryToFollowTarget(Transform* target);
  virtual bool IsValid() { return true; }
  virtual void FreeWalking();

  void Setup();
  void SetDestination(SceneObject* target);
  void setDestination(Transform* target);
  bool CanFollow();
  void DisableAi();
  void FindTargetWithDistance();
  void FindTargetWithWeight();
  void FindTargetWithWeightAndDistance() { FindTargetWithDistance(); }
  void CheckDistanceBetweenTarget();
  void ReachTarget();
  Transform* RandomTarget();
  void DisableLookingForTargets();
  void EnableLookingForTargets();

  void onFirstFrame() override { Setup(); }
  void onFrame() override { CheckDistanceBetweenTarget(); }
  void onDisable() override { cancelCalls(); }
  void onDestroy() override;

 private:
  Routine NotFollowLastReached();
  int rollFollow();
  void unsubscribe();

  RoutineHandle coolDown_;
  bool subscribed_ = false;
};

}  // namespace qv
