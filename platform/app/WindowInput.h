#pragma once
// What SDL's events mean to the game, one event at a time: pointer, key and
// text reports, quitting, pausing and focus. Each mouse report carries the
// buttons held as of its own event, never the state after the whole pump, so
// a press and the moves around it arrive in the order they happened.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/WindowEvents.h"

union SDL_Event;

namespace qv {

class WindowInput {
 public:
  struct Mapping {
    // A point in window coordinates (SDL's, origin top left) in screen pixels, origin bottom left.
    std::function<Vec2(float x, float y)> toScreen;
    // The window's size in SDL's window coordinates, for touches (which SDL gives from 0 to 1).
    std::function<Vec2()> windowSize;
  };

  explicit WindowInput(Mapping mapping) : mapping_(std::move(mapping)) {}

  void handle(const SDL_Event& e);

  std::function<void(const PointerEvent&)> onPointer;
  std::function<void(const KeyEvent&)> onKey;
  std::function<void(const std::string&)> onText;
  std::function<void()> onQuit;
  std::function<void(bool)> onPaused;   // minimised, hidden, sent to the background, and back
  std::function<void(bool)> onFocused;

 private:
  void mouse(const SDL_Event& e);
  void touch(const SDL_Event& e);
  int fingerSlot(int64_t fingerId, bool down);

  Mapping mapping_;
  uint32_t buttons_ = 0;          // the mouse buttons held, as the events so far tell
  std::vector<int64_t> fingers_;  // SDL finger ids by slot; -1 for a free slot
};

}  // namespace qv
