#pragma once
// Feeds a window's reports to the runtime: pointers become the input state's fingers (the mouse's
// left button and touches), keys its key axes, and Backspace, Return and typed text edit the UI's
// focused input field. Every program that plays in a window wants exactly this, so it lives here
// rather than in each program.
namespace qv {

class Runtime;
class Window;

void feedWindowInput(Window& window, Runtime& runtime);

}  // namespace qv
