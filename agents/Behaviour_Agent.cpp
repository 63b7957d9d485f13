/*
 * Drives an agent by timers: Setup starts a repeating target search, a repeating wander step and a
 * repeating standstill check, while a distance check runs each frame. _lookingForTarget and
 * _inReachedCoolDown decide which of these may act: wandering needs the first, searching needs the
 * first without the second. Following a target clears the first flag until a delayed call sets it
 * again, and ReachTarget starts the cool-down that holds searches back while wandering goes on.
 * All movement goes through setDestination, whose target the wander step and the searches both
 * replace.
 */
#include "agents/Behaviour_Agent.h"

#include "agents/Manager_Agents.h"
#include "components/Behaviour_DestroyAfterTime.h"
#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/nav/DestinationSetter.h"
#include "platform/nav/NavGrid.h"
#include "platform/nav/PathMover.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_Agent::describe(Schema<Behaviour_Agent>& s) {
  using T = Behaviour_Agent;
  s.field("_moveSpeed", &T::_moveSpeed)
      .field("_distanceDetection", &T::_distanceDetection)
      .field("_rateFindTime", &T::_rateFindTime)
      .field("_followTargetTime", &T::_followTargetTime)
      .field("_changeRandomDirectionTime", &T::_changeRandomDirectionTime)
      .field("_timeoutStopped", &T::_timeoutStopped)
      .field("_stoppedDistanceCheckThreshold", &T::_stoppedDistanceCheckThreshold)
      .field("_probabilityToFollow", &T::_probabilityToFollow)
      .field("_distanceToReach", &T::_distanceToReach)
      .field("_reachedCoolDownDuration", &T::_reachedCoolDownDuration)
      .field("_distanceMoveRandom", &T::_distanceMoveRandom)
      .field("_pathMover", &T::_pathMover)
      .field("_destinationSetter", &T::_destinationSetter)
      .field("_radiusRandomMoviment", &T::_radiusRandomMoviment);
  s.hook("_onFoundTarget", &T::_onFoundTarget).hook("_onLostTarget", &T::_onLostTarget).hook("_onReachTarget", &T::_onReachTarget);
  // Setup and DisableLookingForTargets schedule their calls by these names, so a renamed op must
  // be renamed there as well.
  s.op("FreeWalking", &T::FreeWalking)
      .op("CheckIsMoving", &T::CheckIsMoving)
      .op("EnableLookingForTargets", &T::EnableLookingForTargets)
      .op("FindTargetWithDistance", &T::FindTargetWithDistance)
      .op("FindTargetWithWeight", &T::FindTargetWithWeight)
      .op("FindTargetWithWeightAndDistance", &T::FindTargetWithWeightAndDistance)
      .op("FindTargetWithCustomMethod", &T::FindTargetWithCustomMethod)
      .op("SetDestination", &T::SetDestination)
      .op("DisableAi", &T::DisableAi)
      .op("DisableLookingForTargets", &T::DisableLookingForTargets);
}

Transform* Behaviour_Agent::destination() const { return _destinationSetter ? _destinationSetter->target.get() : nullptr; }

void Behaviour_Agent::setDestination(Transform* target) {
  if (_destinationSetter) _destinationSetter->target = target;
  // The mover holds a destination of its own, so dropping the target has to clear that too.
  if (!target && _pathMover) _pathMover->clearDestination();
}

void Behaviour_Agent::SetDestination(SceneObject* target) { setDestination(target ? &target->transform() : nullptr); }

// Runs on the first frame. References already set are kept, and only empty ones are looked up on
// the same object. A missing component is logged and the rest of the setup still goes on, which is
// why later code checks both references for null.
void Behaviour_Agent::Setup() {
  if (!_pathMover) _pathMover = getComponent<PathMover>();
  if (!_destinationSetter) _destinationSetter = getComponent<DestinationSetter>();
  if (_pathMover) _pathMover->maxSpeed = _moveSpeed;
  else Log::error("Behaviour_Agent on '" + name() + "' needs a PathMover on the same object");
  if (!_destinationSetter) Log::error("Behaviour_Agent on '" + name() + "' needs a DestinationSetter on the same object");

  // The method is read once, so changing it on the manager later does not affect an agent already
  // set up. Without a manager the distance search is chosen, and that search returns early until
  // one exists.
  const FindMethod method = Manager_Agents::instance ? Manager_Agents::instance->findMethod() : FindMethod::Distance;
  const char* search = "FindTargetWithDistance";
  switch (method) {
    case FindMethod::Weight: search = "FindTargetWithWeight"; break;
    case FindMethod::DistanceAndWeights: search = "FindTargetWithWeightAndDistance"; break;
    case FindMethod::CustomMethod: search = "FindTargetWithCustomMethod"; break;
    default: break;
  }
  callRepeating(search, 0.5f, _rateFindTime);
  callRepeating("FreeWalking", 0.1f, _changeRandomDirectionTime);
  callRepeating("CheckIsMoving", 0.1f, _timeoutStopped);
  _lastReached = &transform();

  // The flag keeps a repeated Setup from adding the listeners a second time. The _onFoundTarget
  // listener is never removed because the hook belongs to the agent itself.
  if (!subscribed_) {
    _onFoundTarget.addListener(Delegate<void()>(this, &Behaviour_Agent::DisableLookingForTargets));
    // The agent leaves both lists when it is destroyed, so a later win or loss never calls into it.
    if (GameManager* gm = GameManager::instance.get()) {
      gm->OnWin += Delegate<void()>(this, &Behaviour_Agent::DisableAi);
      gm->OnLose += Delegate<void()>(this, &Behaviour_Agent::DisableAi);
    }
    subscribed_ = true;
  }
}

void Behaviour_Agent::unsubscribe() {
  if (!subscribed_) return;
  subscribed_ = false;
  if (GameManager* gm = GameManager::instance.get()) {
    gm->OnWin -= Delegate<void()>(this, &Behaviour_Agent::DisableAi);
    gm->OnLose -= Delegate<void()>(this, &Behaviour_Agent::DisableAi);
  }
}

void Behaviour_Agent::onDestroy() { unsubscribe(); }

int Behaviour_Agent::rollFollow() { return runtime().random().range(0, 100); }

// Compares the percentage with a whole-number roll, equality included: at the default 10, a roll
// of 10 follows and a roll of 11 does not.
bool Behaviour_Agent::CanFollow() { return _probabilityToFollow >= float(rollFollow()); }

// The hook comes first: its listener DisableLookingForTargets stops wandering and searching. The
// destination is set last, so it replaces one that a listener may have set. A failed roll changes
// nothing, and the next search tries again.
void Behaviour_Agent::TryToFollowTarget(Transform* target) {
  if (!CanFollow()) return;
  _onFoundTarget.raise();
  setDestination(target);
}

// Disabling this component cancels its scheduled calls through onDisable; the mover and the setter
// are separate components and have to be stopped on their own.
void Behaviour_Agent::DisableAi() {
  setEnabled(false);
  if (_pathMover) _pathMover->setEnabled(false);
  if (_destinationSetter) _destinationSetter->setEnabled(false);
}

void Behaviour_Agent::FindTargetWithDistance() {
  if (!_lookingForTarget || _inReachedCoolDown) return;
  Manager_Agents* m = Manager_Agents::instance.get();
  if (!m) return;
  // Starting beyond the detection range lets the first target in range win. The agent's own
  // transform stands for "nothing found", and it is skipped in the loop because an agent may be a
  // target itself.
  float best = _distanceDetection + 1;
  Transform* own = &transform();
  Transform* chosen = own;
  const Vec3 here = own->position();
  for (const Ref<Transform>& t : m->GetTargets()) {
    const float d = distance(here, t->position());
    // Both comparisons are strict: a target exactly at the detection distance is ignored, and
    // among equals the earlier one stays. Distances 12, 7 and 7 choose the second target.
    if (d < _distanceDetection && t.get() != own && d < best) {
      chosen = t.get();
      best = d;
    }
  }
  if (chosen != own && IsValid()) TryToFollowTarget(chosen);
}

// Distance plays no part here. A draw that lands on the agent itself is dropped, and the next
// repeat draws again.
void Behaviour_Agent::FindTargetWithWeight() {
  if (!_lookingForTarget || _inReachedCoolDown) return;
  Manager_Agents* m = Manager_Agents::instance.get();
  if (!m) return;
  Transform* target = m->GetTargetWithWeight();
  if (target && target != &transform() && IsValid()) TryToFollowTarget(target);
}

void Behaviour_Agent::CheckDistanceBetweenTarget() {
  Transform* d = destination();
  if (!d) return;
  // A destination that has gone inactive counts as reached, so the agent does not keep walking to
  // something no longer in play.
  if (distance(transform().position(), d->position()) < _distanceToReach || !d->object().activeInHierarchy()) ReachTarget();
}

// Measures the distance covered since the previous check. With the defaults, less than 0.2 units
// in 0.5 s counts as standing still, while walking at 3 units per second covers about 1.5. The
// starting _lastPosition lies far below the ground, so the first check of an agent near ground
// level does not count as a standstill.
void Behaviour_Agent::CheckIsMoving() {
  const Vec3 here = transform().position();
  if (distance(_lastPosition, here) < _stoppedDistanceCheckThreshold) ReachTarget();
  _lastPosition = here;
}

// Listeners run before the destination is cleared, so they can still read what was reached, and
// _lastReached is stored for the same reason before the clearing. A running cool-down is stopped
// first; otherwise its end would cut the new one short. An inactive object starts no routine.
void Behaviour_Agent::ReachTarget() {
  _onReachTarget.raise();
  if (Manager_Agents* m = Manager_Agents::instance.get()) m->CheckTargetsNulls();
  _lastReached = destination();
  setDestination(nullptr);
  if (coolDown_.valid()) stopRoutine(coolDown_);
  coolDown_ = {};
  if (object().activeInHierarchy()) coolDown_ = startRoutine(NotFollowLastReached());
}

Routine Behaviour_Agent::NotFollowLastReached() {
  // Has to be set before FreeWalking, which does nothing while the agent is not looking. From here
  // the agent wanders, but both built-in searches return early until the wait is over.
  _lookingForTarget = true;
  _inReachedCoolDown = true;
  FreeWalking();
  co_await seconds(_reachedCoolDownDuration);
  _inReachedCoolDown = false;
}

// While a target is being followed the repeating call does nothing, so a wander point never
// replaces that target.
void Behaviour_Agent::FreeWalking() {
  if (_lookingForTarget) setDestination(RandomTarget());
}

// Samples x and z around the agent, takes the direction from the world origin to that sample and
// scales it to _distanceMoveRandom. A sample of (3, 4) becomes (0.6, 0.8) and, at 35, the point
// (21, 0, 28). On a grid 50 wide and 50 deep the limit is 24 each way, so z falls back to 0 and
// the point is (21, 0, 0).
Transform* Behaviour_Agent::RandomTarget() {
  const Vec3 p = transform().position();
  const float r = _radiusRandomMoviment;
  Random& rnd = runtime().random();
  const float a = rnd.range(p.x - r, p.x + r);
  const float c = rnd.range(p.z - r, p.z + r);
  Vec3 point = Vec3{a, 0, c}.normalized() * _distanceMoveRandom;
  NavGrid* grid = Manager_Agents::instance ? Manager_Agents::instance->pathFinder() : NavGrid::main();
  if (grid) {
    const int hw = grid->graphWidth() / 2, hd = grid->graphDepth() / 2;
    if (point.x > float(hw - 1) || point.x < float(1 - hw)) point.x = 0;
    if (point.z > float(hd - 1) || point.z < float(1 - hd)) point.z = 0;
  }
  // The marker is created asleep so that its lifetime is set before the timer component wakes. It
  // lives one second longer than the wander interval, so the next wander step can replace it
  // before it disappears.
  SceneObject& marker = object().scene().createAsleep("Wander Point");
  marker.transform().setPosition(point);
  auto& timer = marker.addComponent<Behaviour_DestroyAfterTime>();
  timer.timeToDestroy = _changeRandomDirectionTime + 1;
  object().scene().wake(marker);
  return &marker.transform();
}

// Called through _onFoundTarget; the delayed call ends the pursuit period after _followTargetTime
// seconds.
void Behaviour_Agent::DisableLookingForTargets() {
  _lookingForTarget = false;
  callLater("EnableLookingForTargets", _followTargetTime);
}

void Behaviour_Agent::EnableLookingForTargets() {
  _onLostTarget.raise();
  _lookingForTarget = true;
}

}  // namespace qv
