#include "platform/input/Finger.h"

#include <cmath>

#include "platform/runtime/Runtime.h"

namespace qv {

float touchScale(const Screen& screen) {
  if (!(screen.dpi > 0) || !std::isfinite(screen.dpi)) return 1;
  return kReferenceDpi / screen.dpi;
}

// Read from the screen at every call, so a dpi that changes at run time (the
// window moved to another monitor) applies at once.
float currentTouchScale() {
  Runtime* rt = Runtime::current();
  return rt ? touchScale(rt->project().screen) : 1.0f;
}

}  // namespace qv
