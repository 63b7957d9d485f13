#pragma once
// Measures each frame for the performance monitor: the frame's length (the runtime's real
// delta), the time its physics steps took and the time the whole frame's work took (both on the
// steady clock), the draw calls of the frame's rendering. Added last, so its input step is the
// last thing before physics and its render step the last thing of the frame's rendering.
#include <chrono>
#include <cstdint>
#include <deque>

#include "platform/runtime/Runtime.h"

namespace qv {

struct FrameSample {
  double frameSeconds = 0;    // real seconds since the previous frame
  double workSeconds = 0;     // physics to rendering, measured
  double physicsSeconds = 0;  // the frame's physics steps, measured
  int physicsSteps = 0;
  int drawCalls = 0;
};

class FrameStats final : public RuntimeSystem {
 public:
  explicit FrameStats(Runtime& runtime, size_t keep = 120);
  ~FrameStats() override;
  FrameStats(const FrameStats&) = delete;
  FrameStats& operator=(const FrameStats&) = delete;

  void onInput() override;
  void onPhysicsStep(float step) override;
  void onRender() override;

  // Newest last.
  const std::deque<FrameSample>& samples() const { return samples_; }
  // Frames per second over the kept samples (0 before any).
  double framesPerSecond() const;
  double averageFrameSeconds() const;

 private:
  using Clock = std::chrono::steady_clock;
  Runtime& runtime_;
  size_t keep_;
  std::deque<FrameSample> samples_;
  FrameSample current_;
  Clock::time_point frameStart_;
  double lastRealTime_ = -1;
};

}  // namespace qv
