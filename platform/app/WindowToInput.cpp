/*
 * Sets a window's pointer, key and text callbacks so that its events reach the runtime's input
 * state and UI system.
 */
#include "platform/app/WindowToInput.h"

#include "platform/app/PointerFeed.h"
#include "platform/app/Window.h"
#include "platform/input/InputState.h"
#include "platform/ui/UiSystem.h"

namespace qv {

void feedWindowInput(Window& window, Runtime& runtime) {
  InputState& input = runtime.system<InputState>();
  window.onPointer = PointerFeed(input);
  // The callback keeps references to the input state and the runtime, so both must outlive it.
  window.onKey = [&input, &runtime](const KeyEvent& e) {
    if (e.down) input.keyDown(e.key);
    else input.keyUp(e.key);
    UiSystem& ui = runtime.system<UiSystem>();
    if (e.down && e.key == "Backspace") ui.deleteBackward();
    if (e.down && e.key == "Return") ui.submit();
  };
  window.onText = [&runtime](const std::string& text) { runtime.system<UiSystem>().typeText(text); };
}

}  // namespace qv
