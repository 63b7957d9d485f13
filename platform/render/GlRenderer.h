#pragma once
// The GL ES 3.0 backend. It draws every frame into its own framebuffer of the
// frame's size (a window then shows it scaled; a capture reads it back), so
// windowed and offscreen frames are the same pixels. Meshes are drawn one
// instanced call per batch; flat runs one call each.
//
// Construct and use it with its GL context current.
#include <memory>
#include <string>

#include "platform/render/GlApi.h"
#include "platform/render/GlResources.h"
#include "platform/render/GlShaders.h"
#include "platform/render/Renderer.h"

namespace qv {

class GlRenderer final : public Renderer {
 public:
  // Null, with the reason in `error`, when the context lacks something the renderer needs.
  static std::unique_ptr<GlRenderer> create(GlProcLoader loader, std::string* error = nullptr);
  ~GlRenderer() override;

  void render(const FrameData& frame) override;
  bool readPixels(Image& out) override;
  bool keepsPixels() const override { return true; }

  // Copies the last frame into `rect` of the window's framebuffer (0), black around it.
  void present(int windowWidth, int windowHeight, int x, int y, int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  // "OpenGL ES 3.2 Mesa ... (llvmpipe ...)".
  std::string description() const;

 private:
  GlRenderer() : resources_(gl_) {}
  bool init(GlProcLoader loader, std::string& error);
  bool ensureTarget(int width, int height);
  void releaseTarget();
  void drawPass(const FrameData& frame, const CameraPass& pass);
  void drawBatches(const FrameData& frame, const CameraPass& pass);
  void drawRuns(const FrameData& frame, const Mat4& viewProjection, uint32_t first, uint32_t count);

  GlApi gl_;
  GlResources resources_;
  LitProgram lit_;
  FlatProgram flat_;
  GLuint instanceBuffer_ = 0, flatBuffer_ = 0, flatVao_ = 0;
  GLuint framebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
  int width_ = 0, height_ = 0;
  bool ready_ = false;
};

}  // namespace qv
