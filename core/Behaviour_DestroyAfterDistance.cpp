/*
 * Starts one routine on the first frame that tests the position at each frame end until the target
 * is reached.
 */
#include "core/Behaviour_DestroyAfterDistance.h"

#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_DestroyAfterDistance::describe(Schema<Behaviour_DestroyAfterDistance>& s) {
  s.field("targetPosition", &Behaviour_DestroyAfterDistance::targetPosition);
}

void Behaviour_DestroyAfterDistance::onFirstFrame() { startRoutine(checkAtFrameEnds()); }

bool Behaviour_DestroyAfterDistance::reachedTarget() const {
  Vec3 position = transform().position();
  // One watched axis is enough: with target {0, 5, 0}, y = 5 triggers whatever x and z are. A
  // target of -5 is already met at 0.
  for (int axis = 0; axis < 3; ++axis)
    if (targetPosition[axis] != 0 && position[axis] >= targetPosition[axis]) return true;
  return false;
}

Routine Behaviour_DestroyAfterDistance::checkAtFrameEnds() {
  while (true) {
    co_await endOfFrame();
    if (reachedTarget()) {
      runtime().destroy(object());
      co_return;
    }
  }
}

}  // namespace qv
