/*
 * Schedules CallEvent by name on each enabling and cancels the pending calls on disabling.
 */
#include "events/Behaviour_TimedEvent.h"

#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_TimedEvent::describe(Schema<Behaviour_TimedEvent>& s) {
  s.field("_timeToCall", &Behaviour_TimedEvent::_timeToCall).hook("_event", &Behaviour_TimedEvent::_event);
  s.op("SetTimeToCall", &Behaviour_TimedEvent::SetTimeToCall).op("CallEvent", &Behaviour_TimedEvent::CallEvent);
}

// The delay is read here, so SetTimeToCall during a wait counts from the next enabling. Keep the
// name equal to the operation in describe.
void Behaviour_TimedEvent::onEnable() { callLater("CallEvent", _timeToCall); }

void Behaviour_TimedEvent::onDisable() { cancelCalls(); }

}  // namespace qv
