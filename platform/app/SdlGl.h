#pragma once
// SDL video and a GL ES 3.0 context on an SDL window, shared by the Window
// and the OffscreenTarget. SDL's video starts once per user and stops with
// the last one.
#include <memory>
#include <string>

#include "platform/render/GlRenderer.h"

struct SDL_Window;

namespace qv {

// Whether an X or Wayland display is there to open windows on.
bool displayAvailable();

class GlSurface {
 public:
  // `offscreen` picks SDL's offscreen video driver (EGL, no display needed) when SDL's
  // video is not running yet. Null with the reason in `error` when it cannot be made.
  static std::unique_ptr<GlSurface> open(const std::string& title, int width, int height, bool offscreen, bool resizable,
                                         bool hidden, std::string& error);
  ~GlSurface();
  GlSurface(const GlSurface&) = delete;
  GlSurface& operator=(const GlSurface&) = delete;

  SDL_Window* window() const { return window_; }
  GlRenderer& renderer() { return *renderer_; }
  void makeCurrent();
  const std::string& videoDriver() const { return driver_; }

 private:
  GlSurface() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<GlRenderer> renderer_;
  std::string driver_;
  bool videoStarted_ = false;
};

// A Renderer that makes its surface's context current before each use, so a
// window and an offscreen target can live side by side.
class SurfaceRenderer final : public Renderer {
 public:
  explicit SurfaceRenderer(GlSurface& surface) : surface_(surface) {}
  void render(const FrameData& frame) override;
  bool readPixels(Image& out) override;
  bool keepsPixels() const override { return true; }

 private:
  GlSurface& surface_;
};

}  // namespace qv
