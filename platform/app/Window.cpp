#include "platform/app/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/app/Application.h"
#include "platform/app/SdlGl.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"

namespace qv {
namespace {
using SteadyClock = std::chrono::steady_clock;

// The largest size of the screen's shape that fits the desktop's usable area.
void fitToDesktop(const Screen& screen, float fraction, int& width, int& height) {
  width = screen.width;
  height = screen.height;
  SDL_Rect usable;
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
    if (w->surface_) {
      fitToDesktop(runtime.project().screen, options.desktopFraction, width, height);
      SDL_SetWindowSize(w->surface_->window(), width, height);
      SDL_SetWindowPosition(w->surface_->window(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
      if (!options.offscreen) SDL_ShowWindow(w->surface_->window());
    }
  }
  if (!w->surface_) {
    Log::error("No window: " + why);
    if (error) *error = why;
    return nullptr;
  }
  w->renderer_ = std::make_unique<SurfaceRenderer>(*w->surface_);
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) Application::setScreenRefreshRate(mode.refresh_rate);
  w->lastDelta_ = w->nextFrame_ = SteadyClock::now();
  return w;
}

Window::Window(Runtime& runtime) : runtime_(runtime) {}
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

Window::Letterbox Window::letterbox() const {
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(surface_->window(), &dw, &dh);
  const Screen& s = runtime_.project().screen;
  float scale = std::min(float(dw) / float(std::max(1, s.width)), float(dh) / float(std::max(1, s.height)));
  int w = int(std::lround(float(s.width) * scale)), h = int(std::lround(float(s.height) * scale));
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
  float fromTop = (py - float(dh - box.y - box.height)) / box.scale;
  return {sx, float(runtime_.project().screen.height) - fromTop};
}

bool Window::pumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(&e);
  return !quit_;
}

void Window::setPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  runtime_.setAppPaused(paused);
}

void Window::setFocused(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  runtime_.setAppFocused(focused);
}

int Window::fingerSlot(int64_t id, bool down) {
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

void Window::handle(const void* raw) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_APP_WILLENTERBACKGROUND: setPaused(true); break;
    case SDL_APP_DIDENTERFOREGROUND: setPaused(false); break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: setPaused(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: setPaused(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: setFocused(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: setFocused(false); break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
      // Touches also arrive as mouse events; they are reported once, as touches.
      if ((e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID || !onPointer) break;
      PointerEvent p;
      p.kind = PointerKind::Mouse;
      if (e.type == SDL_MOUSEMOTION) {
        p.phase = PointerPhase::Move;
        p.position = toScreen(float(e.motion.x), float(e.motion.y));
      } else {
        p.phase = e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up;
        p.button = e.button.button;
        p.position = toScreen(float(e.button.x), float(e.button.y));
      }
      p.buttons = SDL_GetMouseState(nullptr, nullptr);
      onPointer(p);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      bool down = e.type == SDL_FINGERDOWN;
      int slot = fingerSlot(int64_t(e.tfinger.fingerId), down);
      if (slot < 0) break;
      if (e.type == SDL_FINGERUP) fingers_[size_t(slot)] = -1;
      if (!onPointer) break;
      PointerEvent p;
      p.kind = PointerKind::Touch;
      p.phase = down ? PointerPhase::Down : e.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move;
      p.id = slot;
      p.position = toScreen(e.tfinger.x * float(windowWidth()), e.tfinger.y * float(windowHeight()));
      onPointer(p);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat || !onKey) break;
      onKey({SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN});
      break;
    case SDL_TEXTINPUT:
      if (onText) onText(e.text.text);
      break;
    default: break;
  }
}

void Window::applyVSync() {
  int wanted = Application::vSyncCount();
  if (wanted == appliedVSync_) return;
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
  pace();
}

void Window::pace() {
  // With vertical sync the swap already waits for the display.
  if (appliedVSync_ > 0 && vsyncWorks_) return;
  int fps = Application::targetFrameRate();
  if (fps <= 0) return;
  auto period = std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / fps));
  auto now = SteadyClock::now();
  nextFrame_ += period;
  // After a long stall, start counting again from now instead of rushing to catch up.
  if (nextFrame_ < now - period) nextFrame_ = now;
  else std::this_thread::sleep_until(nextFrame_);
}

double Window::frameDelta() {
  auto now = SteadyClock::now();
  double d = std::chrono::duration<double>(now - lastDelta_).count();
  lastDelta_ = now;
  return d;
}

bool Window::captureToPng(const std::string& path) { return renderer_->readPixels(image_) && image_.writePng(path); }

}  // namespace qv
