#pragma once
// Keeps a window's frames from coming faster than the application asks. With
// vertical sync off or unavailable, frames follow the target frame rate, or
// the display's refresh rate when the application sets none, so a fast
// machine (or a software renderer that never waits) does not spin a core per
// frame for nothing. With vertical sync on, the swap waits for the display; a
// ceiling a little above the display's rate still holds in case the driver
// accepts the swap interval but does not wait.
#include <chrono>
#include <memory>

namespace qv {

class FramePacer {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  // Where the pacer reads the time and waits (tests give it one of their own).
  class Clock {
   public:
    virtual ~Clock() = default;
    virtual TimePoint now() = 0;
    virtual void sleepUntil(TimePoint when) = 0;
  };

  explicit FramePacer(std::unique_ptr<Clock> clock = nullptr);
  ~FramePacer();

  // The frames per second to hold to, from the application's pacing settings and whether the
  // display's vertical sync was granted.
  static double rateFor(int targetFrameRate, int vSyncCount, bool vSyncGranted, int refreshRate);

  // Called once a frame has been shown: waits until the next one is due at `framesPerSecond`.
  // After a stall it counts again from now instead of rushing to catch up.
  void frameShown(double framesPerSecond);

 private:
  std::unique_ptr<Clock> clock_;
  TimePoint nextFrame_{};
  bool started_ = false;
};

}  // namespace qv
