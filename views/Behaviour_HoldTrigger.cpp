/*
 * Turns overlap callbacks into a countdown: begin and stay both pass the tag and layer filter and
 * take one physics step off the remaining time, while end can rewind it. Listeners follow it
 * through the hooks: OnStart comes before the first subtraction, OnUpdate after each change and
 * OnTrigger at zero.
 */
#include "views/Behaviour_HoldTrigger.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/runtime/Time.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_HoldTrigger::describe(Schema<Behaviour_HoldTrigger>& s) {
  using Self = Behaviour_HoldTrigger;
  s.field("_autoReset", &Self::_autoReset)
      .field("_resetOnExit", &Self::_resetOnExit)
      .field("_timeToTrigger", &Self::_timeToTrigger)
      .field("_requiredTag", &Self::_requiredTag)
      .field("_requiredLayer", &Self::_requiredLayer)
      .field("_remainingTime", &Self::_remainingTime);
  s.hook("OnUpdate", &Self::OnUpdate)
      .hook("OnTrigger", &Self::OnTrigger)
      .hook("OnStart", &Self::OnStart)
      .hook("OnReset", &Self::OnReset);
  s.op("AddTimeProgress", &Self::AddTimeProgress).op("ResetTimer", &Self::ResetTimer);
}

void Behaviour_HoldTrigger::onFirstFrame() { ResetTimer(); }

bool Behaviour_HoldTrigger::matches(const Collider& other) const {
  const SceneObject& o = other.object();
  // The layer field is a bit mask: layer 3 passes when bit 3 is set, and the default -1 has all 32
  // bits set.
  const bool layerOk = (uint32_t(_requiredLayer) >> uint32_t(o.layer())) & 1u;
  return layerOk && (_requiredTag.empty() || o.compareTag(_requiredTag));
}

// The step an object enters in is a step of presence too.
void Behaviour_HoldTrigger::onOverlapBegin(Collider& other) { onOverlapStay(other); }

void Behaviour_HoldTrigger::onOverlapStay(Collider& other) {
  if (enabled() && matches(other)) AddTimeProgress(time().physicsStep);
}

void Behaviour_HoldTrigger::onOverlapEnd(Collider& other) {
  if (_resetOnExit && matches(other)) ResetTimer();
}

void Behaviour_HoldTrigger::AddTimeProgress(float amount) {
  // Exact comparison works here because ResetTimer copies the full time unchanged.
  if (_remainingTime == _timeToTrigger) OnStart.raise();
  // With 0.01 left and a step of 0.02 this gives 0, not -0.01. The inner max keeps the upper bound
  // from dropping below the lower one, which clamp does not allow.
  _remainingTime = std::clamp(_remainingTime - amount, 0.0f, std::max(0.0f, _timeToTrigger));
  OnUpdate.raise();
  if (_remainingTime <= 0) {
    OnTrigger.raise();
    if (_autoReset) ResetTimer();
  }
}

void Behaviour_HoldTrigger::ResetTimer() {
  _remainingTime = _timeToTrigger;
  OnUpdate.raise();
  OnReset.raise();
}

}  // namespace qv
