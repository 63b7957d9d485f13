#pragma once
// Wall-clock moments: 100-ns ticks since 0001-01-01 00:00 on the proleptic Gregorian calendar,
// tagged with whether they are UTC, local or unspecified. Values are always within
// 0001-01-01 .. 9999-12-31 23:59:59.9999999: factories that read outside input return
// std::nullopt for anything else, and arithmetic that would leave the range throws
// std::out_of_range instead of producing a moment no reader could interpret.
#include <chrono>
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

namespace qv {

enum class DateKind { Unspecified = 0, Utc = 1, Local = 2 };

// A span of 100-ns ticks; std::chrono casts turn it into days, seconds and so on.
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

inline constexpr int64_t kTicksPerMillisecond = 10'000;
inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

struct CivilTime {
  int year, month, day;                 // 1..9999, 1..12, 1..31
  int hour, minute, second, millisecond;
  int dayOfWeek;                        // 0 = Sunday .. 6 = Saturday
};

struct DateTime {
  int64_t ticks = 0;
  DateKind kind = DateKind::Unspecified;

  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  static constexpr bool inRange(int64_t t) { return t >= 0 && t <= kMaxTicks; }
  static std::optional<DateTime> fromTicks(int64_t t, DateKind kind = DateKind::Unspecified);
  // Every field is checked (month lengths and leap years included); nullopt when any is out of range.
  static std::optional<DateTime> fromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                                           int second = 0, int millisecond = 0,
                                           DateKind kind = DateKind::Unspecified);
  static std::optional<DateTime> fromUnixSeconds(int64_t seconds);  // a UTC moment
  static DateTime fromSystemTime(std::chrono::system_clock::time_point t);  // a UTC moment

  // 64-bit form: ticks in the lower 62 bits, the kind in the top two. A local moment is kept as
  // its UTC tick count, so a reader in another offset still sees the same instant.
  int64_t toBinary(int64_t utcOffsetTicks) const;
  // nullopt when the ticks (after turning a local moment back into local time) leave the range.
  static std::optional<DateTime> fromBinary(int64_t data, int64_t utcOffsetTicks);

  // "2026-12-23T09:12:02Z" is UTC; "+02:00"/"-0530" offsets are converted to UTC; with no
  // suffix the result is unspecified. Optional fraction of up to 7 digits after the seconds.
  static std::optional<DateTime> parseIso8601(std::string_view text);
  std::string toIso8601() const;

  CivilTime civil() const;
  DateTime date() const { return {ticks - ticks % kTicksPerDay, kind}; }
  DateTime withKind(DateKind k) const { return {ticks, k}; }

  // These throw std::out_of_range when the result would leave the calendar's range.
  DateTime addTicks(int64_t delta) const;
  DateTime addSeconds(double seconds) const;
  DateTime addDays(double days) const;
  DateTime operator+(Ticks d) const { return addTicks(d.count()); }
  DateTime operator-(Ticks d) const;
  // The kinds are ignored, as the moments are taken to be on the same clock.
  Ticks operator-(const DateTime& other) const { return Ticks(ticks - other.ticks); }

  // Ordered by ticks first; equal only when the kind matches too.
  auto operator<=>(const DateTime&) const = default;
};

// ISO text and the kind, for logs and test failures.
std::ostream& operator<<(std::ostream& out, const DateTime& moment);

}  // namespace qv
