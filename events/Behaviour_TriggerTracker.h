#pragma once
// Keeps the identified objects (those with a Behaviour_ID on the collider's own
// object) that are inside this trigger volume, in order of arrival, and
// announces each arrival and departure with the object's id. An object with
// two colliders is counted once: its first overlap end takes it out. While
// the tracker is disabled or its object inactive, the set stays as it was:
// nobody leaves it and nobody joins it.
#include <string>
#include <vector>

#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class Behaviour_ID;

class Behaviour_TriggerTracker : public Component {
 public:
  static void describe(Schema<Behaviour_TriggerTracker>& s);

  EventHook<std::string> OnEnterTrigger;
  EventHook<std::string> OnExitTrigger;

  bool IsOnTrigger(const Behaviour_ID* id) const;
  const std::vector<Ref<Behaviour_ID>>& triggeredIDs() const { return _triggeredIDs; }

  void onEnable() override;
  void onDisable() override;
  void onOverlapBegin(Collider& other) override;
  void onOverlapEnd(Collider& other) override;

 private:
  std::vector<Ref<Behaviour_ID>> _triggeredIDs;
};

}  // namespace qv
