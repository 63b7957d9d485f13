/*
 * Writes and reads a locale's date text by walking the same pattern in both directions. The
 * pattern is split into tokens; the writer turns each into text, and the reader consumes matching
 * text and collects numbers in Fields. Only after the whole text has matched are the hour
 * converted and the date checked, so a partial match never yields a moment.
 */
#include "platform/runtime/DateText.h"

#include <array>
#include <cctype>

namespace qv {
namespace {

struct LocalePattern {
  std::string_view name;
  std::string_view pattern;
};

// The en-US entry must stay first, because generalDatePattern falls back to index 0 for a locale
// it doesn't find.
constexpr std::array<LocalePattern, 4> kPatterns{{
    {"en-US", "M/d/yyyy h:mm:ss tt"},
    {"pt-BR", "dd/MM/yyyy HH:mm:ss"},
    {"", "MM/dd/yyyy HH:mm:ss"},
    {"invariant", "MM/dd/yyyy HH:mm:ss"},
}};

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The pattern as runs of one letter ("yyyy", "h") and single literal characters ("/", " ").
template <typename Fn>
bool forEachToken(std::string_view pattern, Fn&& fn) {
  for (size_t i = 0; i < pattern.size();) {
    size_t j = i + 1;
    // Only letters are grouped. "M/d/yyyy" gives "M", "/", "d", "/", "yyyy", and a literal is
    // always one character long.
    if (std::isalpha(static_cast<unsigned char>(pattern[i])))
      while (j < pattern.size() && pattern[j] == pattern[i]) ++j;
    // The callback returns false to stop the walk early, which is how the reader gives up at the
    // first mismatch.
    if (!fn(pattern.substr(i, j - i))) return false;
    i = j;
  }
  return true;
}

// The token must not be empty; forEachToken hands out at least one character each time.
bool isField(std::string_view token) { return std::isalpha(static_cast<unsigned char>(token[0])) != 0; }

// Widens but never cuts: 9 at width 2 gives "09", and 12 at width 1 stays "12".
std::string padded(int value, size_t width) {
  std::string s = std::to_string(value);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

struct Fields {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  bool twelveHour = false, pm = false;
};

// Case matters here: 'M' is the month and 'm' the minute. Both hour letters share one field, and
// twelveHour records which clock was meant.
int* fieldFor(Fields& f, char letter) {
  switch (letter) {
    case 'y': return &f.year;
    case 'M': return &f.month;
    case 'd': return &f.day;
    case 'h':
    case 'H': return &f.hour;
    case 'm': return &f.minute;
    case 's': return &f.second;
  }
  return nullptr;
}

// One numeric field: exactly as many digits as the token has letters, except that a single
// letter also takes a second digit, the way the writer leaves out the leading zero.
bool readNumber(std::string_view text, size_t& pos, std::string_view token, int& out) {
  size_t minDigits = token.size();
  // For "M", both "1" and "12" are accepted; for "MM", "1" fails. The cap also keeps value small
  // enough for an int with these patterns.
  size_t maxDigits = token.size() == 1 ? 2 : token.size();
  size_t n = 0;
  int value = 0;
  while (n < maxDigits && pos + n < text.size() && std::isdigit(static_cast<unsigned char>(text[pos + n])))
    value = value * 10 + (text[pos + n++] - '0');
  if (n < minDigits) return false;
  pos += n;
  out = value;
  return true;
}

bool readMeridiem(std::string_view text, size_t& pos, bool& pm) {
  // pos never passes the end of the text, so this subtraction can't wrap around.
  if (text.size() - pos < 2) return false;
  std::string_view word = text.substr(pos, 2);
  if (!equalsIgnoreCase(word, "AM") && !equalsIgnoreCase(word, "PM")) return false;
  pm = equalsIgnoreCase(word, "PM");
  pos += 2;
  return true;
}

bool readToken(std::string_view text, size_t& pos, std::string_view token, Fields& f) {
  if (!isField(token)) {
    if (pos >= text.size() || text[pos] != token[0]) return false;
    ++pos;
    return true;
  }
  // Must come before the numeric path, since fieldFor has no field for 't' and the read would
  // fail.
  if (token == "tt") return readMeridiem(text, pos, f.pm);
  if (token[0] == 'h') f.twelveHour = true;
  int* field = fieldFor(f, token[0]);
  return field && readNumber(text, pos, token, *field);
}

std::optional<int> hourOfDay(const Fields& f) {
  if (!f.twelveHour) return f.hour;
  if (f.hour < 1 || f.hour > 12) return std::nullopt;
  // The remainder turns 12 into 0 before the afternoon shift: 12 AM gives 0, 12 PM gives 12 and 9
  // PM gives 21.
  return f.hour % 12 + (f.pm ? 12 : 0);
}

std::string writeToken(std::string_view token, const CivilTime& c) {
  if (!isField(token)) return std::string(token);
  switch (token[0]) {
    case 'y': return padded(c.year, token.size());
    case 'M': return padded(c.month, token.size());
    case 'd': return padded(c.day, token.size());
    // The reverse of hourOfDay: hours 0 and 12 are both written as 12, and 13 as 1.
    case 'h': return padded(c.hour % 12 == 0 ? 12 : c.hour % 12, token.size());
    case 'H': return padded(c.hour, token.size());
    case 'm': return padded(c.minute, token.size());
    case 's': return padded(c.second, token.size());
    case 't': return c.hour < 12 ? "AM" : "PM";
  }
  return {};
}

}  // namespace

std::string_view generalDatePattern(std::string_view locale) {
  for (const auto& p : kPatterns)
    if (equalsIgnoreCase(p.name, locale)) return p.pattern;
  return kPatterns[0].pattern;
}

std::string formatGeneral(const DateTime& moment, std::string_view locale) {
  CivilTime c = moment.civil();
  std::string out;
  forEachToken(generalDatePattern(locale), [&](std::string_view token) {
    out += writeToken(token, c);
    return true;
  });
  return out;
}

std::optional<DateTime> parseGeneral(std::string_view text, std::string_view locale) {
  if (text.size() > kMaxDateTextLength) return std::nullopt;
  Fields f;
  size_t pos = 0;
  bool ok = forEachToken(generalDatePattern(locale),
                         [&](std::string_view token) { return readToken(text, pos, token, f); });
  // Text left over after the last token is an error too, so trailing spaces are refused.
  if (!ok || pos != text.size()) return std::nullopt;
  auto hour = hourOfDay(f);
  if (!hour) return std::nullopt;
  // The readers check only digit counts; fromCivil rejects values such as month 13 or minute 75.
  return DateTime::fromCivil(f.year, f.month, f.day, *hour, f.minute, f.second, 0, DateKind::Local);
}

}  // namespace qv
