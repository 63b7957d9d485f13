/*
 * Looks up both the target and the mover afresh each frame, so a replaced target or a mover added
 * later is picked up.
 */
#include "platform/nav/DestinationSetter.h"

#include "platform/nav/PathMover.h"
#include "platform/runtime/Transform.h"
#include "platform/schema/Schema.h"

namespace qv {

void DestinationSetter::describe(Schema<DestinationSetter>& s) { s.field("target", &DestinationSetter::target); }

void DestinationSetter::onFrame() {
  Transform* t = target.get();
  if (!t) return;
  if (PathMover* mover = getComponent<PathMover>()) mover->setDestination(t->position());
}

}  // namespace qv
