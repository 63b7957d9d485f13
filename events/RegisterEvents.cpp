/*
 * Gives the registry the names under which the event components, their plain records and their
 * enumerations are known. Each type is paired with a text name of its own, so renaming a C++ type
 * leaves the registered name as it was until the string is changed too.
 */
#include "events/RegisterEvents.h"

#include "events/Behaviour_EventTrigger.h"
#include "events/Behaviour_RandomEvent.h"
#include "events/Behaviour_TimedEvent.h"
#include "events/Behaviour_TimedOfflineEvents.h"
#include "events/Behaviour_TriggerTracker.h"
#include "events/Behaviour_TriggerTrackerListener.h"
#include "events/CollisionMode.h"
#include "events/GlobalMode.h"
#include "platform/schema/Schema.h"

namespace qv {

void registerEventsComponents(Registry& registry) {
  // Each enumerator is listed by hand, so a new one has no registered name until it is added here.
  registry.enumeration<CollisionMode>(
      "CollisionMode", {{"Enter", CollisionMode::Enter}, {"Stay", CollisionMode::Stay}, {"Exit", CollisionMode::Exit}});
  registry.enumeration<GlobalMode>("GlobalMode",
                                   {{"None", GlobalMode::None}, {"Load", GlobalMode::Load}, {"Save", GlobalMode::Save}});
  registry.component<Behaviour_EventTrigger>("Behaviour_EventTrigger");
  registry.component<Behaviour_TriggerTracker>("Behaviour_TriggerTracker");
  registry.component<Behaviour_TriggerTrackerListener>("Behaviour_TriggerTrackerListener");
  registry.component<Behaviour_TimedEvent>("Behaviour_TimedEvent");
  // Registered as a record because it is a plain struct and does not derive from Component.
  registry.record<RandomEvent>("RandomEvent");
  registry.component<Behaviour_RandomEvent>("Behaviour_RandomEvent");
  using Offline = Behaviour_TimedOfflineEvents;
  // The name carries the owning component, which keeps it apart from any other enumeration called
  // Mode.
  registry.enumeration<Offline::Mode>("Behaviour_TimedOfflineEvents.Mode", {{"Await", Offline::Mode::Await},
                                                                            {"ForEach", Offline::Mode::ForEach},
                                                                            {"CumulativeForEach", Offline::Mode::CumulativeForEach}});
  registry.record<OfflineEvents>("OfflineEvents");
  registry.component<Offline>("Behaviour_TimedOfflineEvents");
}

}  // namespace qv
