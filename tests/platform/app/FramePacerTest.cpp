// The window's frame cap on a clock of the test's own: the frames follow the
// target frame rate, or the display's rate when none is set, whenever vertical
// sync is off or not granted; a swap that waits for the display is not slowed
// further, and one that only claims to is still held near the display's rate.
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/FramePacer.h"

namespace qv::testing {
namespace {

using namespace std::chrono;

// Time moves only when the frame's work, the swap or the pacer's wait moves it.
class TestClock final : public FramePacer::Clock {
 public:
  explicit TestClock(FramePacer::TimePoint& t) : t_(t) {}
  FramePacer::TimePoint now() override { return t_; }
  void sleepUntil(FramePacer::TimePoint when) override {
    if (when > t_) t_ = when;
  }

 private:
  FramePacer::TimePoint& t_;
};

struct PacedRun {
  FramePacer::TimePoint t{};
  FramePacer pacer{std::make_unique<TestClock>(t)};

  // Frames that each take `work` seconds before they are shown; the times at which each ended.
  std::vector<double> frames(int n, double rate, double work) {
    std::vector<double> ends;
    for (int i = 0; i < n; ++i) {
      t += duration_cast<FramePacer::TimePoint::duration>(duration<double>(work));
      pacer.frameShown(rate);
      ends.push_back(duration<double>(t.time_since_epoch()).count());
    }
    return ends;
  }
};

double framesPerSecond(const std::vector<double>& ends) { return double(ends.size() - 1) / (ends.back() - ends.front()); }

TEST(FramePacer, TheRateComesFromTheTargetOrTheDisplay) {
  struct Case {
    int target, vSync;
    bool granted;
    int refresh;
    double rate;
  };
  const std::vector<Case> cases = {
      {30, 0, false, 60, 30},   // vertical sync off: the target
      {-1, 0, false, 75, 75},   // no target: the display's rate
      {0, 1, false, 60, 60},    // vertical sync refused: the same
      {144, 1, false, 60, 144},
      {30, 1, true, 60, 66},    // granted: the swap paces, a ceiling above the display's rate
      {30, 2, true, 60, 33},
      {-1, 0, false, 0, 60},    // a display of unknown rate counts as 60 Hz
  };
  for (const Case& c : cases)
    EXPECT_NEAR(FramePacer::rateFor(c.target, c.vSync, c.granted, c.refresh), c.rate, 1e-9)
        << c.target << " " << c.vSync << " " << c.granted << " " << c.refresh;
}

TEST(FramePacer, QuickFramesAreHeldToTheRate) {
  PacedRun run;
  std::vector<double> ends = run.frames(61, 30, 0.001);
  EXPECT_NEAR(framesPerSecond(ends), 30, 0.01);
  for (size_t i = 1; i < ends.size(); ++i) EXPECT_NEAR(ends[i] - ends[i - 1], 1.0 / 30, 1e-6) << i;
}

TEST(FramePacer, FramesSlowerThanTheRateAreNotSlowedFurther) {
  PacedRun run;
  // A swap that waits for a 60 Hz display, under the ceiling of 66 frames per second.
  std::vector<double> ends = run.frames(121, FramePacer::rateFor(-1, 1, true, 60), 1.0 / 60);
  for (size_t i = 1; i < ends.size(); ++i) EXPECT_NEAR(ends[i] - ends[i - 1], 1.0 / 60, 1e-6) << i;
}

TEST(FramePacer, AStallIsNotMadeUpByARushOfFrames) {
  PacedRun run;
  run.frames(10, 60, 0.001);
  run.frames(1, 60, 1.0);  // a frame that took a second
  std::vector<double> after = run.frames(11, 60, 0.001);
  for (size_t i = 1; i < after.size(); ++i) EXPECT_GT(after[i] - after[i - 1], 1.0 / 60 - 1e-6) << i;
}

}  // namespace
}  // namespace qv::testing
