/*
 * Shows frame statistics as a text and a bar graph while the component is enabled. Enabling
 * creates the sampler, which registers itself with the runtime, and disabling destroys it together
 * with its history. Each late frame redraws the bars from the kept samples, while the text is
 * rebuilt only when its refresh time has come. The bar objects are made once and reused.
 */
#include "platform/debug/PerformanceMonitor.h"

#include <algorithm>
#include <cstdio>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace qv {

void PerformanceMonitor::describe(Schema<PerformanceMonitor>& s) {
  s.field("text", &PerformanceMonitor::text)
      .field("graph", &PerformanceMonitor::graph)
      .field("bars", &PerformanceMonitor::bars)
      .field("graphMilliseconds", &PerformanceMonitor::graphMilliseconds)
      .field("refreshSeconds", &PerformanceMonitor::refreshSeconds);
}

void PerformanceMonitor::onEnable() {
  // Clamped to the same range as in makeBars, so there is one kept sample for each bar.
  stats_ = std::make_unique<FrameStats>(runtime(), size_t(std::clamp(bars, 1, 600)));
  // Zero makes the text refresh on the next late frame instead of waiting out an old interval.
  nextRefresh_ = 0;
}

void PerformanceMonitor::onDisable() { stats_.reset(); }
void PerformanceMonitor::onDestroy() { stats_.reset(); }

namespace {
std::string ms(double seconds) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f ms", seconds * 1000.0);
  return b;
}
}  // namespace

std::string PerformanceMonitor::report() const {
  // An empty sample stands in until the first frame is recorded, so the report shows zeros. The
  // frame rate and frame time are averages over the kept samples; the work, physics and draw call
  // figures are from the latest one.
  const FrameSample last = stats_ && !stats_->samples().empty() ? stats_->samples().back() : FrameSample{};
  char fps[32];
  std::snprintf(fps, sizeof fps, "%.1f", stats_ ? stats_->framesPerSecond() : 0.0);
  size_t objects = 0;
  for (Scene* s : runtime().scenes()) objects += s->allObjects().size();
  return std::string("FPS ") + fps + "\nFrame " + ms(stats_ ? stats_->averageFrameSeconds() : 0) + " (work " +
         ms(last.workSeconds) + ")\nPhysics " + ms(last.physicsSeconds) + " (" + std::to_string(last.physicsSteps) +
         (last.physicsSteps == 1 ? " step" : " steps") + ")\nObjects " + std::to_string(objects) + "\nDraw calls " +
         std::to_string(last.drawCalls);
}

void PerformanceMonitor::onLateFrame() {
  if (barImages_.empty()) makeBars();
  drawBars();
  const double real = time().realTime;
  if (real < nextRefresh_) return;
  // Real time is used, so the text keeps refreshing when game time is slowed. A negative interval
  // counts as zero, which means every frame.
  nextRefresh_ = real + std::max(0.0f, refreshSeconds);
  if (text) text->setText(report());
}

// Made on the first active frame rather than at creation, so a monitor kept switched off costs nothing.
void PerformanceMonitor::makeBars() {
  if (!graph) return;
  const int n = std::clamp(bars, 1, 600);
  Scene& scene = graph->object().scene();
  for (int i = 0; i < n; ++i) {
    SceneObject& bar = scene.createObject("Bar" + std::to_string(i), &graph->transform());
    bar.setLayer(graph->object().layer());
    auto& rect = bar.addComponent<UiRect>();
    // Each bar takes an equal share of the width: with 60 bars, bar 30 runs from 0.5 to 31/60.
    // Both vertical anchors sit at the bottom, so the height comes from sizeDelta.y alone.
    rect.anchorMin = {float(i) / float(n), 0};
    rect.anchorMax = {float(i + 1) / float(n), 0};
    rect.pivot = {0.5f, 0};
    // One unit narrower than its share, which leaves a gap between neighbours.
    rect.sizeDelta = {-1, 0};
    auto& image = bar.addComponent<UiImage>();
    image.raycastTarget = false;
    barImages_.emplace_back(&image);
  }
}

void PerformanceMonitor::drawBars() {
  if (!stats_ || !graph) return;
  const auto& samples = stats_->samples();
  const float height = graph->size().y;
  const size_t n = barImages_.size();
  for (size_t i = 0; i < n; ++i) {
    UiImage* image = barImages_[i].get();
    if (!image) continue;
    // Right-aligned: the newest sample is the last bar.
    const size_t missing = n > samples.size() ? n - samples.size() : 0;
    // With 60 bars and 10 samples, the first 50 bars are switched off and bar 50 shows the oldest
    // sample.
    if (i < missing) {
      image->object().setActive(false);
      continue;
    }
    const FrameSample& s = samples[samples.size() - (n - i)];
    const double frameMs = s.frameSeconds * 1000.0;
    image->object().setActive(true);
    auto* rect = image->getComponent<UiRect>();
    // At the default 50 ms scale, a 20 ms frame fills 0.4 of the height. The lower limit of 0.02
    // keeps very short frames visible, the upper one keeps long frames inside the graph, and the
    // scale is at least 1 so the division holds.
    rect->sizeDelta.y = float(std::clamp(frameMs / std::max(1.0f, graphMilliseconds), 0.02, 1.0)) * height;
    // The limits lie slightly above 16.7 and 33.3 ms, so small jitter around a steady 60 or 30 Hz
    // doesn't change the colour.
    image->color = frameMs <= 17.5 ? Color{0.3f, 0.85f, 0.4f, 1} : frameMs <= 34 ? Color{0.95f, 0.8f, 0.2f, 1}
                                                                                : Color{0.95f, 0.3f, 0.25f, 1};
  }
}

}  // namespace qv
