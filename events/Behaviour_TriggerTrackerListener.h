#pragma once
// Turns a tracker's id announcements into plain hooks for one id, or for
// every id containing a text (case-sensitive).
#include <string>

#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class Behaviour_TriggerTracker;

class Behaviour_TriggerTrackerListener : public Component {
 public:
  static void describe(Schema<Behaviour_TriggerTrackerListener>& s);

  EventHook<> OnEnter;
  EventHook<> OnExit;

  void SetListener();
  void UnsetListener();
  void CheckTriggerEnter(std::string str);
  void CheckTriggerExit(std::string str);
  bool Matches(const std::string& id) const;

  void setRequiredID(std::string id) { _requiredID = std::move(id); }
  void setContains(bool on) { _contains = on; }
  void setTriggerTracker(Behaviour_TriggerTracker* tracker);

  void onEnable() override;
  void onDisable() override;

 private:
  Behaviour_TriggerTracker* tracker() const;

  std::string _requiredID;
  bool _contains = false;
  Ref<Behaviour_TriggerTracker> _triggerTracker;
};

}  // namespace qv
