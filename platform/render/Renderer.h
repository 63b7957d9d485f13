#pragma once
// A rendering backend: draws prepared frames into its own target of a fixed
// size and can read the last one back. Backends do not look at the scene;
// the RenderSystem builds each FrameData for them.
#include "platform/render/FrameData.h"
#include "platform/render/Image.h"

namespace qv {

struct RenderStats {
  uint64_t frames = 0;
  int drawCalls = 0;  // in the last frame
  FrameCounts counts;  // of the last frame
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void render(const FrameData& frame) = 0;
  // The last frame drawn; false when this backend keeps no pixels.
  virtual bool readPixels(Image& out) = 0;
  virtual bool keepsPixels() const = 0;
  const RenderStats& stats() const { return stats_; }

 protected:
  void count(const FrameData& frame) {
    ++stats_.frames;
    stats_.drawCalls = frame.drawCalls();
    stats_.counts = frame.counts;
  }
  RenderStats stats_;
};

// The headless default: counts what each frame would draw, keeps no pixels.
class NullRenderer final : public Renderer {
 public:
  void render(const FrameData& frame) override { count(frame); }
  bool readPixels(Image&) override { return false; }
  bool keepsPixels() const override { return false; }
};

}  // namespace qv
