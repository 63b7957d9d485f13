#pragma once
// Helpers for the touch library's fingers.

namespace qv {

struct Finger;

class Extension_TouchFinger {
 public:
  // Every finger counts as on the game's screen: there is no editor view to
  // tell apart on a device or in the runner.
  static bool IsTouchOnEditorScreen(const Finger&) { return true; }
};

}  // namespace qv
