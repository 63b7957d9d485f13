#include "events/Behaviour_TriggerTracker.h"

#include <algorithm>

#include "core/Behaviour_ID.h"
#include "events/Manager_TriggerTracker.h"
#include "platform/physics/Collider.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_TriggerTracker::describe(Schema<Behaviour_TriggerTracker>& s) {
  s.field("_triggeredIDs", &Behaviour_TriggerTracker::_triggeredIDs);
  s.hook("OnEnterTrigger", &Behaviour_TriggerTracker::OnEnterTrigger)
      .hook("OnExitTrigger", &Behaviour_TriggerTracker::OnExitTrigger);
}

bool Behaviour_TriggerTracker::IsOnTrigger(const Behaviour_ID* id) const {
  return id && std::find(_triggeredIDs.begin(), _triggeredIDs.end(), id) != _triggeredIDs.end();
}

void Behaviour_TriggerTracker::onEnable() {
  // Objects destroyed while it was disabled are no longer anywhere.
  std::erase_if(_triggeredIDs, [](const Ref<Behaviour_ID>& id) { return !id; });
  Manager_TriggerTracker::AddTrigger(this);
}

void Behaviour_TriggerTracker::onDisable() { Manager_TriggerTracker::RemoveTrigger(this); }

void Behaviour_TriggerTracker::onOverlapBegin(Collider& other) {
  auto* id = other.object().getComponent<Behaviour_ID>();
  if (!id || IsOnTrigger(id)) return;
  _triggeredIDs.push_back(id);
  OnEnterTrigger.raise(id->ID());
}

// Overlap ends reach a disabled tracker too (its own deactivation ends every overlap), but the set
// stays as it was while the tracker is disabled; arrivals are not heard then either.
void Behaviour_TriggerTracker::onOverlapEnd(Collider& other) {
  if (!isActiveAndEnabled()) return;
  auto* id = other.object().getComponent<Behaviour_ID>();
  if (!id) return;
  auto it = std::find(_triggeredIDs.begin(), _triggeredIDs.end(), id);
  if (it == _triggeredIDs.end()) return;
  _triggeredIDs.erase(it);
  OnExitTrigger.raise(id->ID());
}

}  // namespace qv
