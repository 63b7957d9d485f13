/*
 * Narrows what one trigger tracker announces to the ids of interest. Enabling the component
 * subscribes its two check methods to the tracker's hooks, and disabling it takes them off again.
 * Both checks use the same match, so an arrival and its departure are judged alike as long as the
 * settings stay unchanged.
 */
#include "events/Behaviour_TriggerTrackerListener.h"

#include "events/Behaviour_TriggerTracker.h"
#include "platform/log/Log.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_TriggerTrackerListener::describe(Schema<Behaviour_TriggerTrackerListener>& s) {
  using T = Behaviour_TriggerTrackerListener;
  s.field("_requiredID", &T::_requiredID).field("_contains", &T::_contains).field("_triggerTracker", &T::_triggerTracker);
  s.hook("OnEnter", &T::OnEnter).hook("OnExit", &T::OnExit);
  s.op("SetListener", &T::SetListener)
      .op("UnsetListener", &T::UnsetListener)
      .op("CheckTriggerEnter", &T::CheckTriggerEnter)
      .op("CheckTriggerExit", &T::CheckTriggerExit);
}

// Only the stored reference changes; subscriptions do not move with it. UnsetListener works on the
// tracker stored at that moment, so call it before a swap and SetListener after.
void Behaviour_TriggerTrackerListener::setTriggerTracker(Behaviour_TriggerTracker* tracker) { _triggerTracker = tracker; }

Behaviour_TriggerTracker* Behaviour_TriggerTrackerListener::tracker() const {
  Behaviour_TriggerTracker* t = _triggerTracker.get();
  if (!t) Log::error("Behaviour_TriggerTrackerListener on '" + name() + "' has no _triggerTracker set");
  return t;
}

void Behaviour_TriggerTrackerListener::onEnable() { SetListener(); }

void Behaviour_TriggerTrackerListener::onDisable() { UnsetListener(); }

void Behaviour_TriggerTrackerListener::SetListener() {
  if (Behaviour_TriggerTracker* t = tracker()) {
    t->OnEnterTrigger.addListener(Delegate<void(std::string)>(this, &Behaviour_TriggerTrackerListener::CheckTriggerEnter));
    t->OnExitTrigger.addListener(Delegate<void(std::string)>(this, &Behaviour_TriggerTrackerListener::CheckTriggerExit));
  }
}

// The tracker may already be gone at teardown; there is nothing to leave then.
void Behaviour_TriggerTrackerListener::UnsetListener() {
  if (Behaviour_TriggerTracker* t = _triggerTracker.get()) {
    // These delegates are built anew, so object and method must be the same as in SetListener for
    // the removal to find them.
    t->OnEnterTrigger.removeListener(Delegate<void(std::string)>(this, &Behaviour_TriggerTrackerListener::CheckTriggerEnter));
    t->OnExitTrigger.removeListener(Delegate<void(std::string)>(this, &Behaviour_TriggerTrackerListener::CheckTriggerExit));
  }
}

// With _requiredID "Door", the id "Door_2" matches only when _contains is set. An empty
// _requiredID with _contains set matches every id.
bool Behaviour_TriggerTrackerListener::Matches(const std::string& id) const {
  return _contains ? id.find(_requiredID) != std::string::npos : id == _requiredID;
}

void Behaviour_TriggerTrackerListener::CheckTriggerEnter(std::string str) {
  if (Matches(str)) OnEnter.raise();
}

void Behaviour_TriggerTrackerListener::CheckTriggerExit(std::string str) {
  if (Matches(str)) OnExit.raise();
}

}  // namespace qv
