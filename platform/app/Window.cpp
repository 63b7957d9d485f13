/*
 * Ties an SDL window to the runtime: events come in through WindowInput, and rendered frames go
 * out through present. pumpEvents drains SDL's queue, and the callbacks set up in the constructor
 * pass pointer, key and text events to the owner, pause and focus to the runtime, and keep the
 * quit request. present scales the renderer's last frame into the letterbox, swaps and then waits
 * in the pacer. toScreen uses the same letterbox in reverse, so pointer positions match what is
 * shown.
 */
#include "platform/app/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/app/Application.h"
#include "platform/app/SdlGl.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"

namespace qv {
namespace {
using SteadyClock = std::chrono::steady_clock;

// The largest size of the screen's shape that fits the desktop's usable area.
void fitToDesktop(const Screen& screen, float fraction, int& width, int& height) {
  // A 1920x1080 screen on a usable area of 1920x1040 with a fraction of 0.9 gives factors of 0.9
  // and 0.867. The smaller one wins, for a window of 1664x936. The 1.0 in the list keeps a small
  // screen from being enlarged.
  width = screen.width;
  height = screen.height;
  SDL_Rect usable;
  // Without usable bounds the window keeps the project's own size.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  float scale = std::min({1.0f, fraction * float(usable.w) / float(width), fraction * float(usable.h) / float(height)});
  width = std::max(1, int(std::lround(float(width) * scale)));
  height = std::max(1, int(std::lround(float(height) * scale)));
}
}  // namespace

std::unique_ptr<Window> Window::open(Runtime& runtime, WindowOptions options, std::string* error) {
  std::unique_ptr<Window> w(new Window(runtime));
  std::string why;
  if (!options.offscreen && !displayAvailable()) why = "there is no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)";
  if (why.empty()) {
    int width = runtime.project().screen.width, height = runtime.project().screen.height;
    // Made hidden, so it is never seen at a size that does not fit.
    w->surface_ = GlSurface::open(options.title, width, height, options.offscreen, options.resizable, true, why);
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas (it fills the screen) and SDL follows its size; a size set here
    // would stretch the canvas's pixels instead.
    if (w->surface_) SDL_ShowWindow(w->surface_->window());
#else
    if (w->surface_) {
      fitToDesktop(runtime.project().screen, options.desktopFraction, width, height);
      SDL_SetWindowSize(w->surface_->window(), width, height);
      SDL_SetWindowPosition(w->surface_->window(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
      if (!options.offscreen) SDL_ShowWindow(w->surface_->window());
    }
#endif
  }
  if (!w->surface_) {
    Log::error("No window: " + why);
    if (error) *error = why;
    return nullptr;
  }
  w->renderer_ = std::make_unique<SurfaceRenderer>(*w->surface_);
  SDL_DisplayMode mode;
  // SDL gives a rate of 0 when it does not know it; Application then keeps the value it had.
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) Application::setScreenRefreshRate(mode.refresh_rate);
  // Starts the count for frameDelta, whose first result would otherwise reach back to the clock's
  // epoch.
  w->lastDelta_ = SteadyClock::now();
  return w;
}

// These callbacks hold `this`, which is why a Window cannot be copied and lives behind a pointer.
// They look at onPointer, onKey and onText when an event arrives, so the owner may set or change
// those after opening.
Window::Window(Runtime& runtime)
    : runtime_(runtime),
      input_({[this](float x, float y) { return toScreen(x, y); },
              [this] { return Vec2(float(windowWidth()), float(windowHeight())); }}) {
  input_.onPointer = [this](const PointerEvent& p) {
    if (onPointer) onPointer(p);
  };
  input_.onKey = [this](const KeyEvent& k) {
    if (onKey) onKey(k);
  };
  input_.onText = [this](const std::string& text) {
    if (onText) onText(text);
  };
  input_.onQuit = [this] { quit_ = true; };
  input_.onPaused = [this](bool on) { setPaused(on); };
  input_.onFocused = [this](bool on) { setFocused(on); };
}
Window::~Window() = default;

Renderer& Window::renderer() { return *renderer_; }

int Window::windowWidth() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(surface_->window(), &w, &h);
  return w;
}

int Window::windowHeight() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(surface_->window(), &w, &h);
  return h;
}

// The drawable area in pixels is split into the picture and two equal bars. A 1920x1080 screen in
// a 1280x1024 area gets a scale of 0.667, a picture of 1280x720 and bars of (1024 - 720) / 2 =
// 152.
Window::Letterbox Window::letterbox() const {
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(surface_->window(), &dw, &dh);
  const Screen& s = runtime_.project().screen;
  float scale = std::min(float(dw) / float(std::max(1, s.width)), float(dh) / float(std::max(1, s.height)));
  int w = int(std::lround(float(s.width) * scale)), h = int(std::lround(float(s.height) * scale));
  // An area of no size would give a scale of 0, by which toScreen divides, so 1 stands in.
  return {(dw - w) / 2, (dh - h) / 2, w, h, scale > 0 ? scale : 1};
}

Vec2 Window::toScreen(float wx, float wy) const {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(surface_->window(), &ww, &wh);
  SDL_GL_GetDrawableSize(surface_->window(), &dw, &dh);
  // Window points to drawable pixels (they differ on high-density displays), then out of the bars.
  float px = ww > 0 ? wx * float(dw) / float(ww) : wx, py = wh > 0 ? wy * float(dh) / float(wh) : wy;
  Letterbox box = letterbox();
  float sx = (px - float(box.x)) / box.scale;
  // The box's y counts up from the bottom, so its top edge is at dh - y - height. In the 1280x1024
  // example with equal window and drawable sizes, the point (640, 512) gives 640 / 0.667 = 960
  // across and (512 - 152) / 0.667 = 540 from the top, the middle of the screen. Points over the
  // bars give values outside the screen; they are not clamped.
  float fromTop = (py - float(dh - box.y - box.height)) / box.scale;
  return {sx, float(runtime_.project().screen.height) - fromTop};
}

bool Window::pumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) input_.handle(e);
  // quit_ is never cleared, so once a quit has been seen every later call returns false too.
  return !quit_;
}

void Window::setPaused(bool paused) {
  // Minimizing and hiding can both report a pause; the runtime hears only of changes.
  if (paused == paused_) return;
  paused_ = paused;
  runtime_.setAppPaused(paused);
}

void Window::setFocused(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  runtime_.setAppFocused(focused);
}

void Window::applyVSync() {
  int wanted = Application::vSyncCount();
  if (wanted == appliedVSync_) return;
  // Keeps the count asked for, even if the driver only grants 1 below. rateFor divides by this
  // count, so with 2 at 60 Hz the pacer still holds frames to about 33 a second. The starting
  // value of -1 makes the first present set the interval even when 0 is wanted.
  appliedVSync_ = wanted;
  vsyncWorks_ = SDL_GL_SetSwapInterval(wanted) == 0;
  if (!vsyncWorks_ && wanted > 1) vsyncWorks_ = SDL_GL_SetSwapInterval(1) == 0;
  if (!vsyncWorks_ && wanted > 0) Log::warning(std::string("Vertical sync is not available: ") + SDL_GetError());
}

void Window::present() {
  applyVSync();
  surface_->makeCurrent();
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(surface_->window(), &dw, &dh);
  Letterbox box = letterbox();
  surface_->renderer().present(dw, dh, box.x, box.y, box.width, box.height);
  SDL_GL_SwapWindow(surface_->window());
#ifdef __EMSCRIPTEN__
  return;  // the browser's animation frames pace the frames; waiting here would only spin
#endif
  // The wait comes after the swap, so the finished frame is not held back by it.
  pacer_.frameShown(FramePacer::rateFor(Application::targetFrameRate(), appliedVSync_, vsyncWorks_,
                                        Application::screenRefreshRate()));
}

double Window::frameDelta() {
  auto now = SteadyClock::now();
  double d = std::chrono::duration<double>(now - lastDelta_).count();
  lastDelta_ = now;
  return d;
}

bool Window::captureToPng(const std::string& path) { return renderer_->readPixels(image_) && image_.writePng(path); }

}  // namespace qv
