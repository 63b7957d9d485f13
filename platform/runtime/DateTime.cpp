/*
 * Represents a moment as a count of ticks since 0001-01-01 plus a kind, and converts it to and
 * from calendar fields, Unix time, a packed 64-bit form and ISO 8601 text. Calendar work is left
 * to std::chrono, whose days count from 1970, so a fixed day offset links the two scales.
 * Conversions from outside data return nullopt when a value is bad, whereas arithmetic throws
 * std::out_of_range. The kind is a label: arithmetic keeps it and never shifts the ticks for it.
 */
#include "platform/runtime/DateTime.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace qv {
namespace {

using namespace std::chrono;

constexpr int64_t kDaysToUnixEpoch = 719'162;  // 0001-01-01 .. 1970-01-01
constexpr int64_t kUnixEpochTicks = kDaysToUnixEpoch * kTicksPerDay;
// The packed form keeps ticks in the low 62 bits and the kind in the top two; with neither flag
// set the kind is Unspecified.
constexpr uint64_t kTicksMask = (uint64_t(1) << 62) - 1;
constexpr uint64_t kUtcFlag = uint64_t(1) << 62;
constexpr uint64_t kLocalFlag = uint64_t(1) << 63;
constexpr int64_t kTicksCeiling = int64_t(1) << 62;

// Signed overflow is undefined in C++, so the sum has to be tested by the builtin and not
// afterwards.
std::optional<int64_t> checkedAdd(int64_t a, int64_t b) {
  int64_t sum;
  if (__builtin_add_overflow(a, b, &sum)) return std::nullopt;
  return sum;
}

sys_days toSysDays(int64_t dayNumber) { return sys_days{days{dayNumber - kDaysToUnixEpoch}}; }

// A small cursor over ISO text; every read checks the bounds so truncated input just fails.
struct Cursor {
  std::string_view s;
  size_t pos = 0;
  bool done() const { return pos >= s.size(); }
  bool eat(char c) {
    if (done() || s[pos] != c) return false;
    ++pos;
    return true;
  }
  std::optional<int> digits(size_t n) {
    // pos never exceeds the size, so the subtraction can't wrap. On failure pos stays where it
    // was.
    if (s.size() - pos < n) return std::nullopt;
    int v = 0;
    for (size_t i = 0; i < n; ++i) {
      char c = s[pos + i];
      if (c < '0' || c > '9') return std::nullopt;
      v = v * 10 + (c - '0');
    }
    pos += n;
    return v;
  }
};

// Fraction of a second written with 1..7 digits, as ticks.
std::optional<int64_t> readFraction(Cursor& c) {
  int64_t ticks = 0;
  int n = 0;
  while (!c.done() && c.s[c.pos] >= '0' && c.s[c.pos] <= '9') {
    if (++n > 7) return std::nullopt;
    ticks = ticks * 10 + (c.s[c.pos++] - '0');
  }
  if (n == 0) return std::nullopt;
  // Scales short fractions up to seven places: ".5" reads as 5 and becomes 5,000,000 ticks.
  for (; n < 7; ++n) ticks *= 10;
  return ticks;
}

// "Z" -> 0, "+HH:MM" / "+HHMM" / "-…" -> the offset; empty -> nullopt offset, ok.
bool readOffset(Cursor& c, std::optional<int64_t>& offset) {
  if (c.done()) return true;
  if (c.eat('Z')) {
    offset = 0;
    return true;
  }
  int sign = c.eat('+') ? 1 : (c.eat('-') ? -1 : 0);
  if (sign == 0) return false;
  auto h = c.digits(2);
  // The result is ignored because the colon is optional. A failed hour read is caught below,
  // together with the minutes.
  c.eat(':');
  auto m = c.digits(2);
  if (!h || !m || *h > 23 || *m > 59) return false;
  // The sign covers hours and minutes alike, so "-03:30" is minus three and a half hours.
  offset = sign * (*h * kTicksPerHour + *m * kTicksPerMinute);
  return true;
}

}  // namespace

std::optional<DateTime> DateTime::fromTicks(int64_t t, DateKind kind) {
  if (!inRange(t)) return std::nullopt;
  return DateTime{t, kind};
}

std::optional<DateTime> DateTime::fromCivil(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateKind kind) {
  // These bounds come before the chrono types are built, because std::chrono::month and day hold
  // only small unsigned values and a large int would not survive the conversion.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  if (millisecond < 0 || millisecond > 999) return std::nullopt;
  year_month_day ymd{std::chrono::year{year}, std::chrono::month{unsigned(month)}, std::chrono::day{unsigned(day)}};
  // Catches days the month doesn't have. Without it, sys_days would roll 31 April over to 1 May.
  if (!ymd.ok()) return std::nullopt;
  // The chrono count is negative before 1970; the added offset makes 0001-01-01 day 0.
  int64_t dayNumber = sys_days{ymd}.time_since_epoch().count() + kDaysToUnixEpoch;
  int64_t t = dayNumber * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute +
              second * kTicksPerSecond + millisecond * kTicksPerMillisecond;
  return DateTime{t, kind};
}

std::optional<DateTime> DateTime::fromUnixSeconds(int64_t seconds) {
  constexpr int64_t kMaxSeconds = (kMaxTicks - kUnixEpochTicks) / kTicksPerSecond;
  constexpr int64_t kMinSeconds = -kUnixEpochTicks / kTicksPerSecond;
  // Checked in seconds, before the multiplication below could overflow. The lower bound is
  // -62,135,596,800, the first second of year 1.
  if (seconds < kMinSeconds || seconds > kMaxSeconds) return std::nullopt;
  return DateTime{kUnixEpochTicks + seconds * kTicksPerSecond, DateKind::Utc};
}

DateTime DateTime::fromSystemTime(system_clock::time_point t) {
  // The cast drops any part smaller than a tick, rounding toward zero.
  int64_t since = duration_cast<Ticks>(t.time_since_epoch()).count();
  return DateTime{kUnixEpochTicks + since, DateKind::Utc};
}

int64_t DateTime::toBinary(int64_t utcOffsetTicks) const {
  // A Local moment is stored as its UTC instant, so reading it back under another offset gives the
  // same instant in that local time. Other kinds store their ticks unchanged.
  if (kind == DateKind::Local) {
    // Unsigned arithmetic wraps a UTC instant just before year 1 into the top of the 62-bit
    // field, where fromBinary recognises it again.
    uint64_t utc = (uint64_t(ticks) - uint64_t(utcOffsetTicks)) & kTicksMask;
    return int64_t(utc | kLocalFlag);
  }
  uint64_t flag = kind == DateKind::Utc ? kUtcFlag : 0;
  return int64_t((uint64_t(ticks) & kTicksMask) | flag);
}

std::optional<DateTime> DateTime::fromBinary(int64_t data, int64_t utcOffsetTicks) {
  uint64_t bits = uint64_t(data);
  int64_t t = int64_t(bits & kTicksMask);
  // The local flag is tested first, so it wins if both flags are set.
  if (bits & kLocalFlag) {
    // Values in the last day below 2^62 stand for instants before year 1, since real dates end
    // well under that. With an offset of +1 hour, tick 0 is stored as 2^62 minus one hour; this
    // makes it minus one hour again, and adding the offset returns 0.
    if (t > kTicksCeiling - kTicksPerDay) t -= kTicksCeiling;
    auto local = checkedAdd(t, utcOffsetTicks);
    if (!local) return std::nullopt;
    // The stored bits can hold any value, so the range check in fromTicks decides whether the
    // result is a date.
    return fromTicks(*local, DateKind::Local);
  }
  return fromTicks(t, bits & kUtcFlag ? DateKind::Utc : DateKind::Unspecified);
}

std::optional<DateTime> DateTime::parseIso8601(std::string_view text) {
  if (text.size() > 40) return std::nullopt;
  Cursor c{text};
  auto y = c.digits(4);
  if (!y || !c.eat('-')) return std::nullopt;
  auto mo = c.digits(2);
  if (!mo || !c.eat('-')) return std::nullopt;
  auto d = c.digits(2);
  if (!d || !c.eat('T')) return std::nullopt;
  auto h = c.digits(2);
  if (!h || !c.eat(':')) return std::nullopt;
  auto mi = c.digits(2);
  if (!mi || !c.eat(':')) return std::nullopt;
  auto s = c.digits(2);
  if (!s) return std::nullopt;
  // Seconds are required, but the fraction and the offset may be left out.
  int64_t fraction = 0;
  if (c.eat('.')) {
    auto f = readFraction(c);
    if (!f) return std::nullopt;
    fraction = *f;
  }
  std::optional<int64_t> offset;
  // Anything after the offset makes the parse fail.
  if (!readOffset(c, offset) || !c.done()) return std::nullopt;
  auto base = fromCivil(*y, *mo, *d, *h, *mi, *s);
  if (!base) return std::nullopt;
  int64_t t = base->ticks + fraction;
  if (!offset) return fromTicks(t, DateKind::Unspecified);
  // Local time minus its offset is UTC: 09:12:02+02:00 becomes 07:12:02. Near the ends of the
  // calendar this can leave the range, which fromTicks turns into nullopt.
  return fromTicks(t - *offset, DateKind::Utc);
}

std::string DateTime::toIso8601() const {
  CivilTime c = civil();
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute,
                c.second);
  std::string out = buf;
  int64_t fraction = ticks % kTicksPerSecond;
  if (fraction != 0) {
    std::snprintf(buf, sizeof buf, ".%07lld", static_cast<long long>(fraction));
    std::string f = buf;
    while (f.back() == '0') f.pop_back();
    out += f;
  }
  // Only Utc gets a suffix. Local and Unspecified look the same in the text, and both parse back
  // as Unspecified.
  if (kind == DateKind::Utc) out += 'Z';
  return out;
}

CivilTime DateTime::civil() const {
  // Division truncates toward zero, so the split into day and time of day relies on ticks not
  // being negative.
  int64_t dayNumber = ticks / kTicksPerDay;
  int64_t inDay = ticks % kTicksPerDay;
  sys_days sd = toSysDays(dayNumber);
  year_month_day ymd{sd};
  return CivilTime{int(ymd.year()),
                   int(unsigned(ymd.month())),
                   int(unsigned(ymd.day())),
                   int(inDay / kTicksPerHour),
                   int(inDay % kTicksPerHour / kTicksPerMinute),
                   int(inDay % kTicksPerMinute / kTicksPerSecond),
                   int(inDay % kTicksPerSecond / kTicksPerMillisecond),
                   int(weekday{sd}.c_encoding())};
}

DateTime DateTime::addTicks(int64_t delta) const {
  // Both overflow of the sum and a result outside the calendar end in the same exception.
  auto t = checkedAdd(ticks, delta);
  if (!t || !inRange(*t)) throw std::out_of_range("DateTime arithmetic left the range 0001-01-01 .. 9999-12-31");
  return DateTime{*t, kind};
}

DateTime DateTime::operator-(Ticks d) const {
  // The smallest int64_t has no positive counterpart, so negating it would overflow.
  if (d.count() == INT64_MIN) throw std::out_of_range("DateTime arithmetic left the range 0001-01-01 .. 9999-12-31");
  return addTicks(-d.count());
}

DateTime DateTime::addSeconds(double seconds) const {
  // Rounds to the nearest tick, so a product just under a whole tick isn't cut down by the cast.
  double delta = std::round(seconds * double(kTicksPerSecond));
  // Anything beyond the calendar's whole span cannot land inside it; this also keeps the cast defined.
  if (!std::isfinite(delta) || std::fabs(delta) > double(kMaxTicks))
    throw std::out_of_range("DateTime arithmetic left the range 0001-01-01 .. 9999-12-31");
  return addTicks(int64_t(delta));
}

// A day is always 86,400 seconds here, so 1.5 adds 36 hours whatever the local clock does.
DateTime DateTime::addDays(double days) const { return addSeconds(days * 86400.0); }

std::ostream& operator<<(std::ostream& out, const DateTime& moment) {
  static constexpr const char* kKinds[] = {"unspecified", "utc", "local"};
  int kind = int(moment.kind);
  // The kind indexes kKinds, whose order must therefore follow the enum's values; a number outside
  // the table prints "?".
  return out << moment.toIso8601() << " (" << (kind >= 0 && kind < 3 ? kKinds[kind] : "?") << ")";
}

}  // namespace qv
