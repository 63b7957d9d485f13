#pragma once
// Rendering's place in the frame (step 7): builds the frame from the scene
// and hands it to the backend, then writes the captures asked for during the
// frame. Headless it draws with the null renderer; a capture then makes a
// pixel-keeping backend for that frame with the capture factory (the runner
// installs one that opens an offscreen GL context).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/FrameBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Runtime.h"

namespace qv {

class RenderSystem final : public RuntimeSystem {
 public:
  using RendererFactory = std::function<std::unique_ptr<Renderer>()>;

  // Reached as `runtime.system<RenderSystem>()`: made on first use, drawing with the null
  // renderer, and destroyed with the runtime. A runtime that never asked for one renders nothing.
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // The backend to draw with (a window's); null puts the null renderer back. Not owned.
  void setRenderer(Renderer* renderer);
  Renderer& renderer() { return *renderer_; }
  void setCaptureRendererFactory(RendererFactory factory) { factory_ = std::move(factory); }

  // Writes a PNG of this frame's rendering (of the next one outside a frame) to `path`.
  void requestCapture(std::string path);
  // Renders the scene as it stands and writes it at once; false (logged) when it cannot.
  bool captureNow(const std::string& path);

  // Debug lines are drawn only when shown (development builds); otherwise they are only kept.
  void setDebugLinesShown(bool shown) { builder_.setDebugLinesShown(shown); }

  // Every capture asked for that was not written, in order; a run that asked for one has failed.
  const std::vector<std::string>& failedCaptures() const { return failedCaptures_; }

  const FrameData& lastFrame() const { return frame_; }
  void onRender() override;

 private:
  friend class Runtime;
  explicit RenderSystem(Runtime& runtime);

  Renderer* captureRenderer();
  bool renderAndWrite(const std::vector<std::string>& paths);

  Runtime& runtime_;
  NullRenderer null_;
  Renderer* renderer_ = &null_;
  RendererFactory factory_;
  std::unique_ptr<Renderer> captureRenderer_;
  bool factoryFailed_ = false;
  FrameBuilder builder_;
  FrameData frame_;
  std::vector<std::string> pending_, writing_, failedCaptures_;
  Image image_;
};

// What game code calls to save a screenshot.
class ScreenCapture {
 public:
  // Queues a capture of the current frame; false (logged) when nothing renders.
  static bool captureToPng(const std::string& path);
};

}  // namespace qv
