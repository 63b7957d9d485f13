/*
 * Waits out a delay in a routine started at enabling, then removes the object in the chosen way.
 */
#include "components/Behaviour_DestroyAfterTime.h"

#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_DestroyAfterTime::describe(Schema<Behaviour_DestroyAfterTime>& s) {
  s.field("timeToDestroy", &Behaviour_DestroyAfterTime::timeToDestroy)
      .field("justDisable", &Behaviour_DestroyAfterTime::justDisable);
}

void Behaviour_DestroyAfterTime::onEnable() { startRoutine(countdown()); }

Routine Behaviour_DestroyAfterTime::countdown() {
  // The delay is read once, as the wait begins, whereas justDisable is read after it and can still
  // be changed meanwhile.
  co_await seconds(timeToDestroy);
  if (justDisable) object().setActive(false);
  else runtime().destroy(object());
}

}  // namespace qv
