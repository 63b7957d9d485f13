#pragma once
// The static registry of the enabled trigger trackers: which zones is an
// identified object in. Emptied with the runtime's statics.
#include <vector>

#include "platform/runtime/Ref.h"

namespace qv {

class Behaviour_ID;
class Behaviour_TriggerTracker;

class Manager_TriggerTracker {
 public:
  static void AddTrigger(Behaviour_TriggerTracker* tracker);
  static void RemoveTrigger(Behaviour_TriggerTracker* tracker);
  // Every registered tracker holding the id, in registry order; a new list.
  static std::vector<Behaviour_TriggerTracker*> GetTriggerTrackersOnId(const Behaviour_ID* id);

  static const std::vector<Ref<Behaviour_TriggerTracker>>& triggerTrackers() { return _triggerTrackers; }

 private:
  static void registerReset();
  static std::vector<Ref<Behaviour_TriggerTracker>> _triggerTrackers;
};

}  // namespace qv
