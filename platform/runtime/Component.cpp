/*
 * Connects a component to its object and to the runtime's services. Enabling goes through the
 * runtime so that lifecycle hooks can follow, while timed calls and routines are passed to its
 * timer queue and routine scheduler with this component as their owner. The per-component State
 * holds the slots, timers and routines behind this, and goes back to its pool when the component
 * is destroyed.
 */
#include "platform/runtime/Component.h"

#include "platform/log/Log.h"
#include "platform/runtime/Assert.h"
#include "platform/runtime/Runtime.h"

namespace qv {

Component::~Component() {
  for ([[maybe_unused]] int32_t slot : state_->slots) QV_INVARIANT(slot < 0, "a component is off every hook list before it is freed");
  State::free(state_);
}

Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::name() const { return object_->name(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyPending_ && object_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is already stored at this point, so a component on a sleeping or inactive object
  // keeps its new setting without the runtime being told.
  if (!object_ || !object_->awake() || !object_->activeInHierarchy() || destroyPending_) return;
  Runtime& rt = runtime();
  LifecycleScope scope(rt);
  if (on) rt.becameActive(*this);
  else rt.becameInactive(*this);
}

void Component::callLater(std::string_view op, float delay) {
  // The period of -1 marks a single call: callRepeating clamps its period to zero or more, so it
  // can't produce this value.
  runtime().timers().schedule(*this, op, runtime().time().time + double(delay), -1);
}

void Component::callRepeating(std::string_view op, float delay, float period) {
  runtime().timers().schedule(*this, op, runtime().time().time + double(delay), std::max(0.0f, period));
}

void Component::reserveCalls(size_t count) { state_->timers.reserve(count); }

void Component::cancelCalls() { runtime().timers().cancel(*this); }
void Component::cancelCalls(std::string_view op) { runtime().timers().cancel(*this, op); }
bool Component::isCalling(std::string_view op) const { return runtime().timers().pending(*this, op); }
bool Component::isCalling() const { return !state_->timers.empty(); }

RoutineHandle Component::startRoutine(Routine routine) {
  if (!object_ || !object_->activeInHierarchy() || destroyPending_) {
    // Nothing would ever resume it: an inactive object runs no routines.
    Log::error("Routine couldn't be started because the object '" + (object_ ? name() : std::string("?")) +
               "' is inactive or destroyed");
    return {};
  }
  return runtime().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) {
  for (auto& h : state_->routines)
    if (h == handle) {
      // Only handles in this component's own list are stopped; others are ignored. Returning at
      // once avoids walking a list that the stop may have changed.
      runtime().routines().stop(handle);
      return;
    }
}

void Component::stopAllRoutines() { runtime().routines().stopAll(*this); }

}  // namespace qv
