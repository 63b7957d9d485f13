#pragma once
// What a window reports about the player's hands, in the project screen's
// pixels with the origin at the bottom left (the UI's and the cameras'
// convention), whatever size the window has on the desktop.
#include <cstdint>
#include <string>

#include "platform/runtime/Math.h"

namespace qv {

enum class PointerKind { Mouse, Touch };
enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
  PointerKind kind = PointerKind::Mouse;
  PointerPhase phase = PointerPhase::Move;
  // The mouse is always 0; fingers count from 0 in the order they touch, and a lifted
  // finger's number is given to the next finger that touches.
  int id = 0;
  int button = 0;      // mouse Down and Up: 1 left, 2 middle, 3 right
  uint32_t buttons = 0;  // mouse: the buttons held, bit (button - 1) each
  Vec2 position;       // screen pixels, origin bottom left
  // The same point with the origin at the top left, for code that counts rows downwards.
  Vec2 topLeft(int screenHeight) const { return {position.x, float(screenHeight) - position.y}; }
};

struct KeyEvent {
  std::string key;  // the key's name: "Space", "A", "Left", "Return", "Escape", ...
  bool down = false;
};

}  // namespace qv
