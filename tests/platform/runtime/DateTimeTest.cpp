/*
 * Checks the calendar type that counts ticks of 100 nanoseconds from the start of year 1 to the
 * end of 9999. Civil fields are compared with known counts and then walked day by day over the
 * whole range. Later tests cover arithmetic, the 64-bit binary form, ISO text and Unix seconds,
 * each at the edges of the calendar. Arithmetic that leaves the range throws, while conversions
 * from outside data return an empty optional.
 */
#include "platform/runtime/DateTime.h"

#include <gtest/gtest.h>

#include <limits>

namespace qv {
namespace {

// The largest tick count is below 2^62, so the two top bits are free to hold the kind.
constexpr int64_t kUtcBit = int64_t(1) << 62;
// This is bit 63, the sign bit, so the binary form of a local moment is negative.
constexpr int64_t kLocalBit = std::numeric_limits<int64_t>::min();

// EXPECT_TRUE doesn't stop the test, so a rejected date is reported and the default moment is
// returned in place of reading an empty optional.
DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0, DateKind k = DateKind::Unspecified) {
  auto m = DateTime::fromCivil(y, mo, d, h, mi, s, ms, k);
  EXPECT_TRUE(m) << y << "-" << mo << "-" << d;
  return m.value_or(DateTime{});
}

TEST(DateTime, CivilFieldsMatchKnownTickCounts) {
  // Days of the week count from Sunday as 0, so 1 January 1970, a Thursday, is 4. The last row is
  // 9,999 ticks short of the maximum because a millisecond holds 10,000 ticks and the fields go no
  // finer.
  struct Case {
    int y, mo, d, h, mi, s, ms;
    int64_t ticks;
    int dayOfWeek;
  } cases[] = {
      {1, 1, 1, 0, 0, 0, 0, 0, 1},
      {1970, 1, 1, 0, 0, 0, 0, 621'355'968'000'000'000, 4},
      {2000, 1, 1, 0, 0, 0, 0, 630'822'816'000'000'000, 6},
      {2026, 12, 23, 9, 12, 2, 0, 639'336'139'220'000'000, 3},
      {9999, 12, 31, 23, 59, 59, 999, DateTime::kMaxTicks - 9'999, 5},
  };
  for (const auto& c : cases) {
    DateTime m = at(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
    EXPECT_EQ(m.ticks, c.ticks) << c.y;
    CivilTime civil = m.civil();
    EXPECT_EQ(std::tie(civil.year, civil.month, civil.day, civil.hour, civil.minute, civil.second, civil.millisecond,
                       civil.dayOfWeek),
              std::tie(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms, c.dayOfWeek));
  }
}

TEST(DateTime, EveryDayOfTheCalendarFollowsThePreviousOne) {
  CivilTime prev = DateTime{}.civil();
  // The walk covers over three million days, so the checks inside use ASSERT to stop at the first
  // break and not report every day after it.
  for (int64_t day = 1; day * kTicksPerDay <= DateTime::kMaxTicks; ++day) {
    DateTime m{day * kTicksPerDay};
    CivilTime c = m.civil();
    bool nextDay = c.year == prev.year && c.month == prev.month && c.day == prev.day + 1;
    bool nextMonth = c.year == prev.year && c.month == prev.month + 1 && c.day == 1;
    bool nextYear = c.year == prev.year + 1 && c.month == 1 && c.day == 1 && prev.month == 12 && prev.day == 31;
    ASSERT_TRUE(nextDay || nextMonth || nextYear) << c.year << "-" << c.month << "-" << c.day;
    ASSERT_EQ(c.dayOfWeek, (prev.dayOfWeek + 1) % 7);
    // Converting back closes the loop: fields that look plausible but belong to another day would
    // give a different tick count.
    ASSERT_EQ(DateTime::fromCivil(c.year, c.month, c.day)->ticks, m.ticks);
    prev = c;
  }
  EXPECT_EQ(std::tie(prev.year, prev.month, prev.day), std::make_tuple(9999, 12, 31));
}

// A century year is a leap year only when 400 divides it, hence 29 February is valid in 2000 and
// not in 1900.
TEST(DateTime, InvalidCivilFieldsAreRejected) {
  EXPECT_TRUE(DateTime::fromCivil(2024, 2, 29));
  EXPECT_TRUE(DateTime::fromCivil(2000, 2, 29));
  const int bad[][7] = {
      {2023, 2, 29, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0}, {2026, 4, 31, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 0, 0},
      {10000, 1, 1, 0, 0, 0, 0}, {2026, 0, 1, 0, 0, 0, 0},  {2026, 13, 1, 0, 0, 0, 0}, {2026, 1, 0, 0, 0, 0, 0},
      {2026, 1, 1, 24, 0, 0, 0}, {2026, 1, 1, 0, 60, 0, 0}, {2026, 1, 1, 0, 0, 60, 0}, {2026, 1, 1, 0, 0, 0, 1000},
      {2026, 1, 1, -1, 0, 0, 0},
  };
  for (const auto& b : bad) EXPECT_FALSE(DateTime::fromCivil(b[0], b[1], b[2], b[3], b[4], b[5], b[6])) << b[0] << "-" << b[1] << "-" << b[2];
}

TEST(DateTime, ArithmeticAndWholeDaysBetweenMoments) {
  DateTime afternoon = at(2026, 2, 28, 15, 0);
  EXPECT_EQ(afternoon.date(), at(2026, 2, 28));
  // 2026 is not a leap year, so the day after 28 February is 1 March.
  EXPECT_EQ(afternoon.addDays(1).civil().month, 3);
  EXPECT_EQ(afternoon.addSeconds(0.5).ticks - afternoon.ticks, 5'000'000);
  EXPECT_EQ(afternoon + Ticks(kTicksPerHour), at(2026, 2, 28, 16, 0));

  auto wholeDays = [](DateTime a, DateTime b) { return std::chrono::duration_cast<std::chrono::days>(a - b).count(); };
  EXPECT_EQ(wholeDays(at(2026, 3, 1), afternoon), 0);   // the next midnight, 9 hours later
  EXPECT_EQ(wholeDays(at(2026, 3, 2), afternoon), 1);
  EXPECT_EQ(wholeDays(at(2026, 2, 27), afternoon), -1);  // truncated toward zero
  // From 26 February 16:00 to 28 February 15:00 is 47 hours, which truncates to one day.
  EXPECT_EQ(wholeDays(at(2026, 2, 26, 16), afternoon), -1);
}

TEST(DateTime, ArithmeticBeyondTheCalendarThrows) {
  DateTime last{DateTime::kMaxTicks};
  EXPECT_THROW(last.addTicks(1), std::out_of_range);
  EXPECT_THROW(DateTime{}.addSeconds(-1), std::out_of_range);
  EXPECT_THROW(DateTime{}.addDays(1e300), std::out_of_range);
  // NaN compares false with any bound, so a range check that only looks for values too low or too
  // high would let it through.
  EXPECT_THROW(DateTime{}.addSeconds(std::numeric_limits<double>::quiet_NaN()), std::out_of_range);
  // The plain sum would overflow int64_t, as would negating the minimum in the next line. Both
  // have to end in the exception and not in a wrapped value.
  EXPECT_THROW(last.addTicks(std::numeric_limits<int64_t>::max()), std::out_of_range);
  EXPECT_THROW(DateTime{} - Ticks(std::numeric_limits<int64_t>::min()), std::out_of_range);
  EXPECT_EQ(last.addTicks(-DateTime::kMaxTicks), DateTime{});
}

TEST(DateTime, BinaryFormCarriesTheKindInTheTopBits) {
  DateTime utc = at(2000, 1, 1, 0, 0, 0, 0, DateKind::Utc);
  EXPECT_EQ(utc.toBinary(0), 630'822'816'000'000'000 | kUtcBit);
  EXPECT_EQ(utc.toBinary(5 * kTicksPerHour), utc.toBinary(0));  // only local moments use the offset
  EXPECT_EQ(at(2000, 1, 1).toBinary(0), 630'822'816'000'000'000);

  for (DateKind kind : {DateKind::Unspecified, DateKind::Utc}) {
    DateTime m = at(2026, 12, 23, 9, 12, 2, 345, kind);
    EXPECT_EQ(DateTime::fromBinary(m.toBinary(0), 0), m);
  }
}

TEST(DateTime, ALocalMomentIsStoredAsUtcAndReadInTheCurrentOffset) {
  const int64_t plus2 = 2 * kTicksPerHour, minus3 = -3 * kTicksPerHour;
  DateTime local = at(2026, 12, 23, 10, 0, 0, 0, DateKind::Local);
  int64_t bits = local.toBinary(plus2);
  // 10:00 at two hours ahead is stored as 08:00 UTC; read three hours behind UTC it becomes 05:00,
  // the same instant on another wall clock.
  EXPECT_EQ(bits, (local.ticks - plus2) | kLocalBit);
  EXPECT_EQ(DateTime::fromBinary(bits, plus2), local);
  EXPECT_EQ(DateTime::fromBinary(bits, minus3), at(2026, 12, 23, 5, 0, 0, 0, DateKind::Local));

  // At the ends of the calendar the UTC instant lies outside it; it must still come back.
  for (DateTime edge : {DateTime{0, DateKind::Local}, DateTime{DateTime::kMaxTicks, DateKind::Local}}) {
    // Tick 0 at two hours ahead is an instant before year 1. Its negative count wraps to the top
    // of the 62-bit tick field, and the reader must turn it back before adding the offset.
    for (int64_t offset : {plus2, minus3, 14 * kTicksPerHour, -12 * kTicksPerHour}) {
      EXPECT_EQ(DateTime::fromBinary(edge.toBinary(offset), offset), edge) << edge.ticks << " " << offset;
    }
  }
}

TEST(DateTime, BinaryInputOutsideTheCalendarIsRejected) {
  const int64_t cases[] = {
      -1,                                  // local mark with the largest tick field: one tick before year 1
      std::numeric_limits<int64_t>::max(),  // UTC mark with ticks beyond 9999
      DateTime::kMaxTicks + 1,
      kUtcBit | (DateTime::kMaxTicks + 1),
  };
  for (int64_t bits : cases) EXPECT_EQ(DateTime::fromBinary(bits, 0), std::nullopt) << bits;
  // The stored instant is tick 0, valid in itself, but the offset of -1 moves the local time
  // before the calendar.
  EXPECT_EQ(DateTime::fromBinary(kLocalBit, -1), std::nullopt);
  // Extreme offsets must be refused without overflowing: 5 plus the largest int64_t doesn't fit.
  EXPECT_EQ(DateTime::fromBinary(kLocalBit | 5, std::numeric_limits<int64_t>::max()), std::nullopt);
  EXPECT_EQ(DateTime::fromBinary(kLocalBit | 5, std::numeric_limits<int64_t>::min()), std::nullopt);
  // Both top bits set still marks a local moment.
  EXPECT_EQ(DateTime::fromBinary(kLocalBit | kUtcBit | 100, 0), (DateTime{100, DateKind::Local}));
}

TEST(DateTime, IsoTextForTheRunnerClock) {
  EXPECT_EQ(DateTime::parseIso8601("2026-12-23T09:12:02Z"), at(2026, 12, 23, 9, 12, 2, 0, DateKind::Utc));
  // The offset is subtracted to reach UTC, so 09:12:02+02:00 is 07:12:02 and -0530 gives 14:42:02.
  // Text with no suffix stays unspecified.
  EXPECT_EQ(DateTime::parseIso8601("2026-12-23T09:12:02+02:00"), at(2026, 12, 23, 7, 12, 2, 0, DateKind::Utc));
  EXPECT_EQ(DateTime::parseIso8601("2026-12-23T09:12:02-0530"), at(2026, 12, 23, 14, 42, 2, 0, DateKind::Utc));
  EXPECT_EQ(DateTime::parseIso8601("2026-12-23T09:12:02"), at(2026, 12, 23, 9, 12, 2));
  EXPECT_EQ(DateTime::parseIso8601("2026-12-23T09:12:02.25Z")->ticks, at(2026, 12, 23, 9, 12, 2).ticks + 2'500'000);

  // The last two moments need all seven decimals, since one tick is 0.0000001 s. Shorter fractions
  // drop their trailing zeros, as the .6 below shows.
  for (DateTime m : {at(2026, 12, 23, 9, 12, 2, 0, DateKind::Utc), DateTime{DateTime::kMaxTicks}, DateTime{1, DateKind::Utc}})
    EXPECT_EQ(DateTime::parseIso8601(m.toIso8601()), m) << m.toIso8601();
  EXPECT_EQ(at(2026, 1, 2, 3, 4, 5, 600, DateKind::Utc).toIso8601(), "2026-01-02T03:04:05.6Z");

  // Among these, eight decimals are finer than a tick, and the two texts at the calendar's ends
  // have valid fields but leave the range once their offset is applied. The signed year guards
  // against a number parser that takes a plus.
  for (const char* bad : {"", "2026-12-23", "2026-12-23 09:12:02Z", "2026-13-23T09:12:02Z", "2026-02-29T00:00:00Z",
                          "0000-01-01T00:00:00Z", "2026-12-23T09:12:02+2", "2026-12-23T09:12:02+24:00",
                          "2026-12-23T09:12:02.Z", "2026-12-23T09:12:02.12345678Z", "2026-12-23T09:12:02Zjunk",
                          "9999-12-31T23:59:59-01:00", "0001-01-01T00:00:00+01:00", "+026-12-23T09:12:02Z"})
    EXPECT_EQ(DateTime::parseIso8601(bad), std::nullopt) << bad;
}

TEST(DateTime, UnixSecondsAreUtc) {
  EXPECT_EQ(DateTime::fromUnixSeconds(0), at(1970, 1, 1, 0, 0, 0, 0, DateKind::Utc));
  // This many seconds before 1970 is the first moment of year 1; one second earlier is outside the
  // calendar.
  EXPECT_EQ(DateTime::fromUnixSeconds(-62'135'596'800), (DateTime{0, DateKind::Utc}));
  EXPECT_EQ(DateTime::fromUnixSeconds(-62'135'596'801), std::nullopt);
  // Multiplying this by ten million ticks per second would overflow, so the range must be checked
  // first.
  EXPECT_EQ(DateTime::fromUnixSeconds(std::numeric_limits<int64_t>::max()), std::nullopt);
}

}  // namespace
}  // namespace qv
