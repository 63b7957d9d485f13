#pragma once
// An on-screen performance monitor: frames per second, frame time, physics and work time, objects
// and draw calls as text, refreshed a few times a second so it can be read, and a graph of the
// recent frame times as bars (green within a 60 Hz frame, yellow within 30 Hz, red beyond).
// Measures only while active.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/debug/FrameStats.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class UiText;
class UiRect;
class UiImage;

class PerformanceMonitor final : public Component {
 public:
  Ref<UiText> text;
  Ref<UiRect> graph;  // the bars fill this rectangle, newest on the right
  int32_t bars = 60;
  float graphMilliseconds = 50;  // the frame time of a full-height bar
  float refreshSeconds = 0.25f;  // real seconds between text updates

  static void describe(Schema<PerformanceMonitor>& s);
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void onLateFrame() override;

  const FrameStats* stats() const { return stats_.get(); }
  // The text as shown, from the kept samples and the runtime's objects.
  std::string report() const;

 private:
  void makeBars();
  void drawBars();

  std::unique_ptr<FrameStats> stats_;
  std::vector<Ref<UiImage>> barImages_;
  double nextRefresh_ = 0;
};

}  // namespace qv
