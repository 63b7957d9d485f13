#pragma once
// The game's window: an SDL2 window with a GL ES 3.0 context, sized from the
// project's screen and scaled to fit the desktop. It keeps the project's
// screen size whatever the window's size: frames are drawn at the screen's
// size and shown scaled to fit, with black bars, and pointer positions are
// turned back into screen pixels. Pausing, focus and quitting come from the
// window's events; pacing follows Application's target frame rate and
// vertical sync.
//
//   auto window = Window::open(runtime, {});        // null, with a reason, when there is no display
//   runtime.system<RenderSystem>().setRenderer(&window->renderer());
//   while (window->pumpEvents()) {
//     runtime.frame(window->frameDelta());
//     window->present();
//   }
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/FramePacer.h"
#include "platform/app/WindowEvents.h"
#include "platform/app/WindowInput.h"
#include "platform/render/Renderer.h"

namespace qv {

class GlSurface;
class Runtime;
class SurfaceRenderer;

struct WindowOptions {
  std::string title = "Qorva";
  bool resizable = true;
  // The largest share of the desktop's usable area the window may take at start.
  float desktopFraction = 0.9f;
  // A window that is never shown, on SDL's offscreen driver (tests, machines without a display).
  bool offscreen = false;
};

class Window {
 public:
  static std::unique_ptr<Window> open(Runtime& runtime, WindowOptions options = {}, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles the pending events; false once the player asked to quit.
  bool pumpEvents();
  bool quitRequested() const { return quit_; }
  // Shows the last rendered frame, then waits as the frame pacing asks.
  void present();
  // Real seconds since the previous call (the first call: since the window opened).
  double frameDelta();

  Renderer& renderer();
  // The last rendered frame as a PNG; false (logged) when it cannot be written.
  bool captureToPng(const std::string& path);

  // A point in window coordinates (SDL's, origin top left) in screen pixels, origin bottom left.
  Vec2 toScreen(float windowX, float windowY) const;
  int windowWidth() const;
  int windowHeight() const;

  std::function<void(const PointerEvent&)> onPointer;
  std::function<void(const KeyEvent&)> onKey;
  std::function<void(const std::string&)> onText;  // typed text, UTF-8

 private:
  explicit Window(Runtime& runtime);
  struct Letterbox {
    int x, y, width, height;
    float scale;
  };
  Letterbox letterbox() const;
  void setPaused(bool paused);
  void setFocused(bool focused);
  void applyVSync();

  Runtime& runtime_;
  std::unique_ptr<GlSurface> surface_;
  std::unique_ptr<SurfaceRenderer> renderer_;
  Image image_;
  bool quit_ = false;
  bool paused_ = false;
  bool focused_ = true;
  int appliedVSync_ = -1;
  bool vsyncWorks_ = false;
  WindowInput input_;
  FramePacer pacer_;
  std::chrono::steady_clock::time_point lastDelta_;
};

}  // namespace qv
