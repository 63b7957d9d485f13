/*
 * Builds one sample per frame across the runtime's callbacks: input starts it and notes the clock,
 * each physics step updates it, and rendering completes and queues it, dropping the oldest beyond
 * the limit. The averages read that queue alone, so an unfinished frame is not counted.
 */
#include "platform/debug/FrameStats.h"

#include "platform/render/RenderSystem.h"

namespace qv {

FrameStats::FrameStats(Runtime& runtime, size_t keep) : runtime_(runtime), keep_(keep ? keep : 1) {
  runtime_.addSystem(*this);
}

FrameStats::~FrameStats() { runtime_.removeSystem(*this); }

void FrameStats::onInput() {
  current_ = {};
  const double real = runtime_.time().realTime;
  // A negative last time marks the first frame, which has no earlier reading to subtract.
  current_.frameSeconds = lastRealTime_ < 0 ? runtime_.time().unscaledDelta : real - lastRealTime_;
  lastRealTime_ = real;
  frameStart_ = Clock::now();
}

void FrameStats::onPhysicsStep(float) {
  // Systems step after the components, in order, so this is the end of one whole physics step.
  ++current_.physicsSteps;
  // Overwritten, not added: it runs from the frame start, so after three steps it covers all
  // three.
  current_.physicsSeconds = std::chrono::duration<double>(Clock::now() - frameStart_).count();
}

void FrameStats::onRender() {
  current_.workSeconds = std::chrono::duration<double>(Clock::now() - frameStart_).count();
  if (RenderSystem* render = runtime_.findSystem<RenderSystem>()) current_.drawCalls = render->lastFrame().drawCalls();
  samples_.push_back(current_);
  while (samples_.size() > keep_) samples_.pop_front();
}

double FrameStats::averageFrameSeconds() const {
  if (samples_.empty()) return 0;
  double sum = 0;
  for (const FrameSample& s : samples_) sum += s.frameSeconds;
  return sum / double(samples_.size());
}

double FrameStats::framesPerSecond() const {
  double average = averageFrameSeconds();
  return average > 0 ? 1.0 / average : 0;
}

}  // namespace qv
