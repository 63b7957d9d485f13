#pragma once
// The primary mouse button as the pointer views read it. The input library
// reports the mouse as pointer 0 while its button is held (the window turns
// the press into a contact), so this reads that contact; it is the one place
// to change once the input library tells mouse hovering apart from touches.
#include <optional>

#include "platform/runtime/Math.h"

namespace qv {

class Runtime;

struct MouseReading {
  bool pressed = false;   // the button went down in this frame
  bool released = false;  // the button went up in this frame
  Vec2 position;          // screen pixels, origin at the bottom left
};

class MousePointer {
 public:
  // Nothing while the button is neither held nor released in this frame.
  static std::optional<MouseReading> read(Runtime& runtime);
};

}  // namespace qv
