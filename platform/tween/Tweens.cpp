/*
 * Keeps tween records in numbered slots and advances them once per update step. Starting a tween
 * takes a slot and queues it in pending_; onUpdate moves queued slots to active_, advances each
 * live one, then sweeps out those that ended. Ending only marks the record and raises its
 * generation, and slots are freed solely inside onUpdate, so callbacks can start or stop tweens
 * during the walk. A tween passes from begin, which reads its start values, through eased writes
 * to finish, which writes the exact end and runs the completion callbacks.
 */
#include "platform/tween/Tweens.h"
#include "platform/runtime/SlotTable.h"

#include <cmath>
#include <exception>
#include <string>

#include "platform/log/Log.h"

namespace qv {
namespace {

// A back-and-forth tween with an even number of passes ends where it began.
bool endsAtStart(const Tween& t) { return t.loopKind == LoopKind::BackAndForth && t.loops > 0 && t.loops % 2 == 0; }

void reportException(const char* what) { Log::error(std::string("Exception in a tween's callback: ") + what); }

}  // namespace

Tweens::Tweens(Runtime& runtime) : runtime_(runtime) { runtime_.addSystem(*this); }

Tweens::~Tweens() { runtime_.removeSystem(*this); }

// The caller fills in the rest of the record. Flags, callbacks and timing not set here are at
// their defaults, because a reused record went through clear() when it was released.
Tween& Tweens::acquire(TweenKind kind, double duration, uint32_t& slot) {
  slot = takeSlot(slots_, free_);
  Tween& t = slots_[slot];
  t.kind = kind;
  t.duration = duration;
  t.alive = true;
  ++alive_;
  pending_.push_back(slot);
  return t;
}

TweenHandle Tweens::transformTween(TweenKind kind, Transform& target, TweenValue to, double duration, bool local) {
  uint32_t slot;
  Tween& t = acquire(kind, duration, slot);
  t.target = &target;
  t.to = to;
  t.local = local;
  return handleFor(slot);
}

TweenHandle Tweens::move(Transform& target, Vec3 to, double duration, bool local) {
  return transformTween(TweenKind::Move, target, pack(to), duration, local);
}

TweenHandle Tweens::moveAxis(Transform& target, Axis axis, float to, double duration, bool local) {
  TweenHandle h = transformTween(TweenKind::MoveAxis, target, {to, 0, 0, 0}, duration, local);
  slots_[h.slot_].axis = axis;
  return h;
}

TweenHandle Tweens::rotate(Transform& target, Quat to, double duration, TurnMode mode, bool local) {
  // FullTurns interpolates the angles as plain numbers: a start of 350 and a goal of 10 turn back
  // through 340 degrees, not forward through 20.
  if (mode == TurnMode::FullTurns)
    return transformTween(TweenKind::RotateEuler, target, pack(to.normalized().euler()), duration, local);
  return transformTween(TweenKind::Rotate, target, pack(to.normalized()), duration, local);
}

TweenHandle Tweens::rotateEuler(Transform& target, Vec3 degrees, double duration, TurnMode mode, bool local) {
  // Keeps the angles as given, so a goal of 720 from 0 spins twice; as a quaternion it would be no
  // turn at all.
  if (mode == TurnMode::FullTurns) return transformTween(TweenKind::RotateEuler, target, pack(degrees), duration, local);
  return transformTween(TweenKind::Rotate, target, pack(Quat::fromEuler(degrees)), duration, local);
}

TweenHandle Tweens::scale(Transform& target, Vec3 to, double duration) {
  return transformTween(TweenKind::Scale, target, pack(to), duration, true);
}

TweenHandle Tweens::color(std::function<Color()> get, std::function<void(Color)> set, Color to, double duration) {
  if (!get || !set) {
    Log::error("A colour tween needs a function that reads the colour and one that writes it; none was started");
    return {};
  }
  uint32_t slot;
  Tween& t = acquire(TweenKind::Color, duration, slot);
  t.getColor = std::move(get);
  t.setColor = std::move(set);
  t.to = pack(to);
  return handleFor(slot);
}

TweenHandle Tweens::value(float from, float to, double duration, std::function<void(float)> onValue) {
  uint32_t slot;
  Tween& t = acquire(TweenKind::Value, duration, slot);
  t.from = {from, 0, 0, 0};
  t.to = {to, 0, 0, 0};
  t.onValue = std::move(onValue);
  return handleFor(slot);
}

TweenHandle Tweens::delayedCall(double delay, std::function<void()> fn, bool realTime) {
  uint32_t slot;
  // With a duration of 0, advance goes straight to finish once the delay is over, and finish runs
  // the action.
  acquire(TweenKind::Call, 0, slot).action = std::move(fn);
  TweenHandle h = handleFor(slot);
  h.delay(delay).realTime(realTime);
  return h;
}

Tween* Tweens::find(uint32_t slot, uint32_t generation) {
  if (slot >= slots_.size()) return nullptr;
  Tween& t = slots_[slot];
  // end raises the generation, so handles to a slot's earlier tweens fail here even when the slot
  // is in use again.
  return t.alive && t.generation == generation ? &t : nullptr;
}

void Tweens::stopAll(const Trackable& target) {
  // end only marks records, so the walk stays valid; a null reference cannot equal the address of
  // `target`.
  for (Tween& t : slots_)
    if (t.alive && (static_cast<const Trackable*>(t.target.get()) == &target || t.tie.get() == &target)) end(t);
}

void Tweens::stopAll() {
  for (Tween& t : slots_)
    if (t.alive) end(t);
}

void Tweens::onUpdate() {
  if (updating_) return;  // a callback cannot run the step again from inside it
  updating_ = true;
  // Tweens created from here on wait in pending_ for the next step, so the
  // walk below never sees its list change.
  for (uint32_t slot : pending_) {
    if (slots_[slot].alive) active_.push_back(slot);
    else release(slot);
  }
  pending_.clear();

  const Time& time = runtime_.time();
  for (size_t i = 0; i < active_.size(); ++i) {
    Tween& t = slots_[active_[i]];
    // A callback earlier in this walk may have stopped it.
    if (!t.alive) continue;
    try {
      advance(t, t.realTime ? time.unscaledDelta : time.delta);
    } catch (const std::exception& e) {
      reportException(e.what());
      // finish ends the tween before running callbacks, so ending it here unchecked could take it
      // off alive_ twice.
      if (t.alive) end(t);
    }
  }

  // Compacts active_ in place, which keeps creation order, and frees the ended slots only now that
  // the walk's callbacks have returned.
  size_t kept = 0;
  for (uint32_t slot : active_) {
    if (slots_[slot].alive) active_[kept++] = slot;
    else release(slot);
  }
  active_.resize(kept);
  updating_ = false;
}

void Tweens::advance(Tween& t, double dt) {
  // Tested before the delta, so a tween whose object is gone ends even while the time scale is 0.
  if (t.lost()) {
    end(t);
    return;
  }
  if (!(dt > 0)) return;
  t.clock += dt;
  if (t.clock < t.delay) return;
  if (!t.started) begin(t);
  // Time past the delay counts: with a delay of 0.5 and a clock of 0.6, the first write is 0.1
  // seconds in.
  double elapsed = t.clock - t.delay;
  if (!(t.duration > 0) || (t.loops > 0 && elapsed >= t.duration * t.loops)) {
    finish(t);
    return;
  }
  // With a duration of 2 and 2.5 seconds elapsed, passes is 1 and p is 0.25; BackAndForth plays
  // odd passes in reverse, which makes it 0.75 before easing.
  double passes = std::floor(elapsed / t.duration);
  float p = float((elapsed - passes * t.duration) / t.duration);
  if (t.loopKind == LoopKind::BackAndForth && std::fmod(passes, 2.0) == 1.0) p = 1.0f - p;
  float eased = evaluate(t.ease, p);
  t.applyAt(eased);
  if (t.alive && t.onStep) t.onStep(eased);  // a value callback may have stopped it
}

void Tweens::begin(Tween& t) {
  t.started = true;
  t.captureStart();
  if (t.bySpeed) {
    double speed = t.duration;
    if (!(speed > 0)) {
      Log::error("A tween by speed needs a speed above 0, not " + logNumber(speed) + "; it jumps to its end");
      t.duration = 0;
    } else {
      // A distance of 10 at speed 4 gives 2.5 seconds per pass; no distance gives 0, which advance
      // finishes at once.
      t.duration = t.span() / speed;
    }
  } else if (!(t.duration >= 0)) {
    Log::error("A tween's duration must be zero or more seconds, not " + logNumber(t.duration) +
               "; it jumps to its end");
    t.duration = 0;
  }
}

void Tweens::finish(Tween& t) {
  // Ended first, so a callback that stops it, or asks whether it runs, sees it done.
  end(t);
  bool atStart = endsAtStart(t);
  t.applyEnd(atStart);
  if (t.onStep) t.onStep(atStart ? 0.0f : 1.0f);
  if (t.action) t.action();
  if (t.onDone) t.onDone();
}

void Tweens::end(Tween& t) {
  // The record keeps its callbacks until the sweep, as one of them may be running.
  t.alive = false;
  ++t.generation;
  --alive_;
}

void Tweens::stop(Tween& t, bool complete) {
  if (!complete || t.lost()) {
    end(t);
    return;
  }
  try {
    // A tween still waiting needs its start values even now, because a BackAndForth tween with an
    // even loop count completes at its start.
    if (!t.started) begin(t);
    finish(t);
  } catch (const std::exception& e) {
    reportException(e.what());
    if (t.alive) end(t);
  }
}

void Tweens::release(uint32_t slot) {
  slots_[slot].clear();
  free_.push_back(slot);
}

}  // namespace qv
