#pragma once
// Rendering without a screen: a hidden SDL window on the offscreen video
// driver (EGL on Mesa's software renderer when no GPU is present) holds a GL
// ES 3.0 context; frames go into the renderer's framebuffer of the frame's
// size and are read back from there, before any swap.
#include <memory>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/RenderSystem.h"

namespace qv {

class GlSurface;

struct OffscreenOptions {
  // Use SDL's offscreen driver even when a display is present (headless runs do, so their
  // pixels never depend on the desktop's GL).
  bool forceOffscreenDriver = true;
};

class OffscreenTarget final : public Renderer {
 public:
  // Null, with the reason in `error` (and logged), when no GL ES context can be made at all.
  static std::unique_ptr<OffscreenTarget> create(OffscreenOptions options = {}, std::string* error = nullptr);
  // For RenderSystem::setCaptureRendererFactory: makes a target when a capture first needs one.
  static RenderSystem::RendererFactory factory(OffscreenOptions options = {});
  ~OffscreenTarget() override;

  void render(const FrameData& frame) override;
  bool readPixels(Image& out) override;
  bool keepsPixels() const override { return true; }
  // Writes the last frame as a PNG; false (logged) when it cannot.
  bool captureToPng(const std::string& path);
  // The GL version and renderer, and SDL's video driver.
  std::string description() const;

 private:
  OffscreenTarget();
  std::unique_ptr<GlSurface> surface_;
  Image image_;
};

}  // namespace qv
