/*
 * Reads pointer 0 from the touch input and copies its state, so the reading does not depend on the
 * Finger afterwards.
 */
#include "views/MousePointer.h"

#include "platform/input/InputState.h"
#include "platform/input/TouchInput.h"

namespace qv {

namespace {
constexpr int kMousePointerId = 0;
}

std::optional<MouseReading> MousePointer::read(Runtime& runtime) {
  const Finger* f = runtime.system<InputState>().touchInput().finger(kMousePointerId);
  if (!f) return std::nullopt;
  return MouseReading{f->down(), f->up(), f->screenPosition};
}

}  // namespace qv
