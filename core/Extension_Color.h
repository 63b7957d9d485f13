#pragma once
#include "platform/runtime/Math.h"

namespace qv {

class Extension_Color {
 public:
  // Red, green and blue each within `tolerance` of b's, bounds included; alpha is ignored.
  static bool ColorEquals(const Color& a, const Color& b, float tolerance);
};

}  // namespace qv
