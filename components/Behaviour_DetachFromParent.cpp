/*
 * Starts a routine at enabling that waits and then makes the object a root of its scene hierarchy.
 */
#include "components/Behaviour_DetachFromParent.h"

#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_DetachFromParent::describe(Schema<Behaviour_DetachFromParent>& s) {
  s.field("_delay", &Behaviour_DetachFromParent::_delay);
}

void Behaviour_DetachFromParent::onEnable() { startRoutine(detachLater()); }

Routine Behaviour_DetachFromParent::detachLater() {
  // The delay is read as the wait begins, so a later setDelay leaves this wait unchanged.
  co_await seconds(_delay);
  transform().setParent(nullptr, true);
}

}  // namespace qv
