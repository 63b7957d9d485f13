/*
 * Derives local time from UTC plus an offset in ticks, so each clock has to supply just those two
 * values, read from the system or held by hand.
 */
#include "platform/runtime/Clock.h"

#include <cmath>
#include <ctime>
#include <stdexcept>

namespace qv {

DateTime Clock::localNow() const { return utcNow().addTicks(utcOffsetTicks()).withKind(DateKind::Local); }

DateTime SystemClock::utcNow() const { return DateTime::fromSystemTime(std::chrono::system_clock::now()); }

int64_t SystemClock::utcOffsetTicks() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // A failed lookup counts as a zero offset, so local time then equals UTC.
  if (!localtime_r(&now, &local)) return 0;
  return int64_t(local.tm_gmtoff) * kTicksPerSecond;
}

ManualClock::ManualClock(DateTime startUtc, int utcOffsetMinutes)
    : offsetTicks_(int64_t(utcOffsetMinutes) * kTicksPerMinute) {
  set(startUtc);
}

void ManualClock::advance(double seconds) {
  double ticks = seconds * double(kTicksPerSecond) + carry_;
  // Rounding the running total, not each step, keeps the applied ticks within half a tick of
  // the exact sum however many steps there are.
  double whole = std::round(ticks);
  // This must precede the cast, which is undefined for NaN or for values too large for int64_t.
  if (!std::isfinite(whole) || std::fabs(whole) > double(DateTime::kMaxTicks))
    throw std::out_of_range("ManualClock advanced beyond the calendar's range");
  now_ = now_.addTicks(int64_t(whole));
  // Updated last, so a throw leaves the clock unchanged. Two steps of 0.4 tick apply 0, then 1,
  // and leave -0.2.
  carry_ = ticks - whole;
}

void ManualClock::set(DateTime moment) {
  if (moment.kind == DateKind::Local) moment = moment.addTicks(-offsetTicks_);
  now_ = moment.withKind(DateKind::Utc);
  carry_ = 0;
}

void ManualClock::setUtcOffset(int minutes) { offsetTicks_ = int64_t(minutes) * kTicksPerMinute; }

}  // namespace qv
