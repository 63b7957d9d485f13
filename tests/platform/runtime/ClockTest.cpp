/*
 * Checks two clocks. The manual one moves only when told to, loses no time over many small steps
 * and derives local time from UTC and an offset in minutes. The system one takes its offset from
 * the process time zone, which a scope object swaps for the length of a block.
 */
#include "platform/runtime/Clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>

namespace qv {
namespace {

const DateTime kStart = *DateTime::fromCivil(2026, 12, 23, 9, 0, 0, 0, DateKind::Utc);

TEST(ManualClock, LocalTimeIsUtcPlusTheOffset) {
  ManualClock clock(kStart, 120);
  EXPECT_EQ(clock.utcNow(), kStart);
  EXPECT_EQ(clock.utcOffsetTicks(), 2 * kTicksPerHour);
  EXPECT_EQ(clock.localNow(), DateTime::fromCivil(2026, 12, 23, 11, 0, 0, 0, DateKind::Local));
  // The UTC moment stays put and only the local view moves: 09:00 less 90 minutes is 07:30.
  clock.setUtcOffset(-90);
  EXPECT_EQ(clock.localNow(), DateTime::fromCivil(2026, 12, 23, 7, 30, 0, 0, DateKind::Local));
}

TEST(ManualClock, ManySmallStepsAddUpExactly) {
  ManualClock clock(kStart);
  // A sixtieth of a second is 166,666.67 ticks, so rounding each step up to 166,667 would end
  // 1,200 ticks ahead after 3,600 steps. The clock has to carry the fraction.
  for (int i = 0; i < 60 * 60; ++i) clock.advance(1.0 / 60.0);
  EXPECT_EQ(clock.utcNow(), kStart.addSeconds(60));
  clock.advance(-30.25);
  EXPECT_EQ(clock.utcNow(), kStart.addSeconds(29.75));
  // A step beyond the calendar throws and must leave the time as it was, which the next line
  // checks.
  EXPECT_THROW(clock.advance(1e20), std::out_of_range);
  EXPECT_EQ(clock.utcNow(), kStart.addSeconds(29.75));
}

TEST(ManualClock, SettingALocalMomentUsesTheCurrentOffset) {
  ManualClock clock(kStart, 60);
  clock.set(*DateTime::fromCivil(2026, 1, 1, 0, 30, 0, 0, DateKind::Local));
  EXPECT_EQ(clock.utcNow(), DateTime::fromCivil(2025, 12, 31, 23, 30, 0, 0, DateKind::Utc));
  // With no kind given the moment is unspecified, and the clock takes it as UTC without applying
  // the offset.
  clock.set(*DateTime::fromCivil(2026, 1, 1, 0, 30));
  EXPECT_EQ(clock.utcNow(), DateTime::fromCivil(2026, 1, 1, 0, 30, 0, 0, DateKind::Utc));
}

// Restores the process time zone on scope exit.
class ZoneScope {
 public:
  explicit ZoneScope(const char* zone) {
    // The old value is copied because setenv may invalidate the string getenv returned; an unset
    // variable leaves the optional empty, so the destructor removes it again.
    if (const char* old = getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneScope() {
    if (old_) setenv("TZ", old_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

TEST(SystemClock, OffsetIsPositiveEastOfGreenwich) {
  SystemClock clock;
  {
    ZoneScope zone("XST-3");  // POSIX spelling of UTC+03:00
    EXPECT_EQ(clock.utcOffsetTicks(), 3 * kTicksPerHour);
  }
  {
    // POSIX counts hours west of Greenwich as positive, so this zone lies behind UTC and the
    // offset is negative.
    ZoneScope zone("XST+5:30");
    EXPECT_EQ(clock.utcOffsetTicks(), -(5 * kTicksPerHour + 30 * kTicksPerMinute));
  }
  EXPECT_EQ(clock.utcNow().kind, DateKind::Utc);
  EXPECT_EQ(clock.localNow().kind, DateKind::Local);
}

}  // namespace
}  // namespace qv
