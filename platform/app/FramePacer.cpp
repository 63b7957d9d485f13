/*
 * Makes the caller wait after a shown frame: rateFor turns the pacing settings into a rate, and
 * frameShown moves a running deadline on by one period and sleeps until it.
 */
#include "platform/app/FramePacer.h"

#include <thread>

namespace qv {
namespace {

class SteadyClock final : public FramePacer::Clock {
 public:
  FramePacer::TimePoint now() override { return std::chrono::steady_clock::now(); }
  void sleepUntil(FramePacer::TimePoint when) override { std::this_thread::sleep_until(when); }
};

// How far above the display's rate a frame may come when the swap is meant to wait for it.
constexpr double kVSyncCeiling = 1.1;

}  // namespace

FramePacer::FramePacer(std::unique_ptr<Clock> clock) : clock_(clock ? std::move(clock) : std::make_unique<SteadyClock>()) {}
FramePacer::~FramePacer() = default;

double FramePacer::rateFor(int targetFrameRate, int vSyncCount, bool vSyncGranted, int refreshRate) {
  const double display = refreshRate > 0 ? refreshRate : 60;
  // At 60 Hz with a count of 2 this gives 60 / 2 * 1.1 = 33.
  if (vSyncCount > 0 && vSyncGranted) return display / vSyncCount * kVSyncCeiling;
  return targetFrameRate > 0 ? targetFrameRate : display;
}

void FramePacer::frameShown(double framesPerSecond) {
  const TimePoint now = clock_->now();
  if (!(framesPerSecond > 0)) return;
  const auto period = std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
  if (!started_) {
    started_ = true;
    nextFrame_ = now;
  }
  nextFrame_ += period;
  // A frame late by less than a period keeps the old deadline, so the average rate holds. With a
  // 10 ms period and a deadline of 100, arriving at 105 leaves the next at 110.
  if (nextFrame_ < now - period) nextFrame_ = now;
  else if (nextFrame_ > now) clock_->sleepUntil(nextFrame_);
}

}  // namespace qv
