/*
 * Looks up the tween's record anew on each call and changes its settings in place. Setters return
 * the handle itself, so calls can be chained even when no tween is found. Ending a tween is left
 * to the owning Tweens, which also counts the live ones.
 */
#include "platform/tween/TweenHandle.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

namespace qv {

TweenHandle::TweenHandle(Tweens& owner, uint32_t slot, uint32_t generation)
    : owner_(&owner), slot_(slot), generation_(generation) {}

Tween* TweenHandle::tween() const {
  Tweens* owner = owner_.get();
  return owner ? owner->find(slot_, generation_) : nullptr;
}

bool TweenHandle::running() const { return tween() != nullptr; }

void TweenHandle::stop(bool complete) {
  if (Tween* t = tween()) owner_->stop(*t, complete);
}

TweenHandle& TweenHandle::ease(EasingCurve curve) {
  if (Tween* t = tween()) t->ease = curve;
  return *this;
}

TweenHandle& TweenHandle::delay(double seconds) {
  Tween* t = tween();
  // A started tween's elapsed time is its clock minus this delay, so a later change would make it
  // jump.
  if (!t || t->started) return *this;
  // Written as a negated test so that NaN is refused as well.
  if (!(seconds >= 0)) {
    Log::error("A tween's delay must be zero or more seconds, not " + logNumber(seconds) + "; it starts without one");
    seconds = 0;
  }
  t->delay = seconds;
  return *this;
}

TweenHandle& TweenHandle::realTime(bool on) {
  if (Tween* t = tween()) t->realTime = on;
  return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
  if (Tween* t = tween()) t->onDone = std::move(fn);
  return *this;
}

TweenHandle& TweenHandle::onUpdate(std::function<void(float)> fn) {
  if (Tween* t = tween()) t->onStep = std::move(fn);
  return *this;
}

TweenHandle& TweenHandle::loops(int count, LoopKind kind) {
  if (Tween* t = tween()) {
    // A 0 must not be stored: advance ends a timed tween only when loops is above 0, so it would
    // play forever.
    t->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    t->loopKind = kind;
  }
  return *this;
}

TweenHandle& TweenHandle::bySpeed(bool on) {
  Tween* t = tween();
  // begin turns the speed into a duration once, so a later change would do nothing.
  if (t && !t->started && t->kind != TweenKind::Call) t->bySpeed = on;
  return *this;
}

TweenHandle& TweenHandle::tieTo(Trackable& owner) {
  if (Tween* t = tween()) {
    t->tie = Ref<Trackable>(&owner);
    t->tied = true;
  }
  return *this;
}

}  // namespace qv
