/*
 * Keeps one static list that trackers join and leave, and answers a query by asking each live
 * entry whether it holds the id. Nothing is cached per id, so an answer reflects the trackers' own
 * sets at the time of the call.
 */
#include "events/Manager_TriggerTracker.h"

#include <algorithm>

#include "events/Behaviour_TriggerTracker.h"
#include "platform/runtime/Statics.h"

namespace qv {

std::vector<Ref<Behaviour_TriggerTracker>> Manager_TriggerTracker::_triggerTrackers;

void Manager_TriggerTracker::registerReset() {
  // The initializer of a static local runs once, so repeated AddTrigger calls leave a single reset
  // callback.
  static const bool registered = [] {
    Statics::onReset("Manager_TriggerTracker::_triggerTrackers", [] { _triggerTrackers.clear(); });
    return true;
  }();
  (void)registered;
}

void Manager_TriggerTracker::AddTrigger(Behaviour_TriggerTracker* tracker) {
  registerReset();
  if (!tracker) return;
  if (std::find(_triggerTrackers.begin(), _triggerTrackers.end(), tracker) == _triggerTrackers.end())
    _triggerTrackers.push_back(tracker);
}

void Manager_TriggerTracker::RemoveTrigger(Behaviour_TriggerTracker* tracker) {
  auto it = std::find(_triggerTrackers.begin(), _triggerTrackers.end(), tracker);
  if (it != _triggerTrackers.end()) _triggerTrackers.erase(it);
}

std::vector<Behaviour_TriggerTracker*> Manager_TriggerTracker::GetTriggerTrackersOnId(const Behaviour_ID* id) {
  std::vector<Behaviour_TriggerTracker*> out;
  if (!id) return out;
  // The null test skips an entry whose tracker is gone.
  for (auto& ref : _triggerTrackers)
    if (Behaviour_TriggerTracker* t = ref.get(); t && t->IsOnTrigger(id)) out.push_back(t);
  return out;
}

}  // namespace qv
