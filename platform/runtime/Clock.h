#pragma once
// Wall-clock dates for the framework. Nothing reads the system clock directly: the runtime hands
// out a Clock, which tests and the runner replace with a ManualClock at a chosen moment.
#include <cstdint>

#include "platform/runtime/DateTime.h"

namespace qv {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime utcNow() const = 0;
  // Local time minus UTC, in ticks (UTC+02:00 gives +2 hours).
  virtual int64_t utcOffsetTicks() const = 0;
  DateTime localNow() const;
};

// The machine's real time and its current local offset.
class SystemClock final : public Clock {
 public:
  DateTime utcNow() const override;
  int64_t utcOffsetTicks() const override;
};

// A clock that moves only when told to, by game time or by hand.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(DateTime startUtc, int utcOffsetMinutes = 0);

  DateTime utcNow() const override { return now_; }
  int64_t utcOffsetTicks() const override { return offsetTicks_; }

  // Sub-tick remainders are carried, so many small frame steps add up exactly. Throws
  // std::out_of_range when the clock would leave the calendar's range.
  void advance(double seconds);
  // A Local moment is taken at the current offset; Utc and Unspecified ones as UTC.
  void set(DateTime moment);
  void setUtcOffset(int minutes);

 private:
  DateTime now_;
  int64_t offsetTicks_;
  double carry_ = 0;  // ticks asked for but not yet applied, within half a tick
};

}  // namespace qv
