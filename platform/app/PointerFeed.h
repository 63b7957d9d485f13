#pragma once
// Turns a window's pointer reports into fingers of the input state. The
// mouse's left button is finger 0 and touches follow it, so the two never
// share a number. A mouse move counts only while the left button went down
// inside the window and is held as of that move; other buttons are ignored.
#include "platform/app/WindowEvents.h"

namespace qv {

class InputState;

class PointerFeed {
 public:
  explicit PointerFeed(InputState& input) : input_(input) {}

  void operator()(const PointerEvent& e);

 private:
  InputState& input_;
  bool mouseDown_ = false;  // finger 0 was put down by the left button and not lifted yet
};

}  // namespace qv
