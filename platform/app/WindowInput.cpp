/*
 * Turns SDL events into the window's own pointer, key, text and state callbacks. handle sorts
 * events by type; mouse and touch build a PointerEvent with its position mapped to screen pixels.
 * Two pieces of state last between events: the mask of held mouse buttons and the table that gives
 * SDL's finger ids small reusable numbers. Callbacks may be left empty, and that state is kept up
 * even when nobody listens.
 */
#include "platform/app/WindowInput.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace qv {
namespace {
// Numbers outside 1 to 32 give no bit, since shifting a 32-bit value by 32 or more is undefined.
uint32_t bitOf(uint8_t button) { return button > 0 && button <= 32 ? 1u << (button - 1) : 0u; }
}  // namespace

void WindowInput::handle(const SDL_Event& e) {
  auto paused = [this](bool on) {
    if (onPaused) onPaused(on);
  };
  auto focused = [this](bool on) {
    if (onFocused) onFocused(on);
  };
  switch (e.type) {
    case SDL_QUIT:
      if (onQuit) onQuit();
      break;
    case SDL_APP_WILLENTERBACKGROUND: paused(true); break;
    case SDL_APP_DIDENTERFOREGROUND: paused(false); break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: paused(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: paused(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused(false); break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: mouse(e); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: touch(e); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Key repeats are dropped, so a held key reports down once.
      if (e.key.repeat || !onKey) break;
      onKey({SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN});
      break;
    case SDL_TEXTINPUT:
      if (onText) onText(e.text.text);
      break;
    default: break;
  }
}

void WindowInput::mouse(const SDL_Event& e) {
  // Touches also arrive as mouse events; they are reported once, as touches.
  if ((e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID) return;
  PointerEvent p;
  p.kind = PointerKind::Mouse;
  if (e.type == SDL_MOUSEMOTION) {
    p.phase = PointerPhase::Move;
    // Motion events carry SDL's full mask of held buttons, which replaces the one built up from
    // presses and releases and so corrects any it missed.
    buttons_ = e.motion.state;
    p.position = mapping_.toScreen(float(e.motion.x), float(e.motion.y));
  } else {
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    p.phase = down ? PointerPhase::Down : PointerPhase::Up;
    p.button = e.button.button;
    // With left held the mask is 1; pressing right, button 3, adds 4 for 5, and letting go of left
    // then leaves 4. The event carries the mask as it is after the change.
    buttons_ = down ? buttons_ | bitOf(e.button.button) : buttons_ & ~bitOf(e.button.button);
    p.position = mapping_.toScreen(float(e.button.x), float(e.button.y));
  }
  p.buttons = buttons_;
  if (onPointer) onPointer(p);
}

void WindowInput::touch(const SDL_Event& e) {
  const bool down = e.type == SDL_FINGERDOWN;
  int slot = fingerSlot(int64_t(e.tfinger.fingerId), down);
  // A move or lift from a finger whose press was never seen has no number, so it is ignored.
  if (slot < 0) return;
  // Freed before the listener check, or lifts with no listener would leave numbers taken; `slot`
  // still names the finger for the event below.
  if (e.type == SDL_FINGERUP) fingers_[size_t(slot)] = -1;
  if (!onPointer) return;
  PointerEvent p;
  p.kind = PointerKind::Touch;
  p.phase = down ? PointerPhase::Down : e.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move;
  p.id = slot;
  const Vec2 size = mapping_.windowSize();
  // SDL gives touch positions as fractions of the window, so 0.5 in a window 800 wide becomes 400
  // before the mapping.
  p.position = mapping_.toScreen(e.tfinger.x * size.x, e.tfinger.y * size.y);
  onPointer(p);
}

// The index in fingers_ is the finger's number and -1 marks a free place. Ids 7 and 9 take 0 and
// 1; when 7 lifts, the next finger takes 0 while 9 keeps 1. Places are not erased, as that would
// renumber fingers still down.
int WindowInput::fingerSlot(int64_t id, bool down) {
  auto it = std::find(fingers_.begin(), fingers_.end(), id);
  if (it != fingers_.end()) return int(it - fingers_.begin());
  if (!down) return -1;
  auto free = std::find(fingers_.begin(), fingers_.end(), int64_t(-1));
  if (free != fingers_.end()) {
    *free = id;
    return int(free - fingers_.begin());
  }
  fingers_.push_back(id);
  return int(fingers_.size() - 1);
}

}  // namespace qv
