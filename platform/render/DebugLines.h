#pragma once
// Lines drawn over the scene for a while, for debugging aids such as drawn
// bounds. They are kept for the process and emptied with the statics. The frame
// builder shows them only when told to (the runner does so in development
// builds), so a release build that still calls them draws nothing.
#include <vector>

#include "platform/runtime/Math.h"

namespace qv {

struct DebugLine {
  Vec3 from, to;
  Color color;
  double until = 0;  // game time after which it is gone
};

class DebugLines {
 public:
  // Visible for `seconds` of game time from now; 0 or less shows it in this frame only.
  static void add(Vec3 from, Vec3 to, Color color, float seconds);
  // The lines still visible at game time `now`; those that ran out are dropped first.
  static const std::vector<DebugLine>& visible(double now);
  static void clear();
};

}  // namespace qv
