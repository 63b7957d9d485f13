/*
 * Turns the text of an option into a number without throwing: text that is not wholly the value,
 * or lies outside the type or the allowed range, gives nullopt, and the caller words the error.
 */
#include "runner/OptionValues.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace qv::app {
namespace {

template <class T>
std::optional<T> readWhole(std::string_view text) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "12x" succeeds with end at the x;
  // comparing end with the text's end refuses it.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool digits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return !s.empty();
}

}  // namespace

std::optional<uint64_t> readUnsigned(std::string_view text) { return readWhole<uint64_t>(text); }

std::optional<int32_t> readInt32(std::string_view text) { return readWhole<int32_t>(text); }

std::optional<double> readFinite(std::string_view text) {
  // from_chars takes no leading "+", and "inf"/"nan" are refused below.
  auto v = readWhole<double>(text);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

std::optional<float> readFloat(std::string_view text) {
  auto v = readWhole<float>(text);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

std::optional<int> readUtcOffset(std::string_view text) {
  if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return std::nullopt;
  if (!digits(text.substr(1, 2)) || !digits(text.substr(4, 2))) return std::nullopt;
  int hours = (text[1] - '0') * 10 + (text[2] - '0');
  int minutes = (text[4] - '0') * 10 + (text[5] - '0');
  int total = hours * 60 + minutes;
  // The limit is tested on the total, so 14:00 gives 840 and passes while 14:01 gives 841 and
  // fails.
  if (minutes >= 60 || total > 14 * 60) return std::nullopt;
  return text[0] == '-' ? -total : total;
}

}  // namespace qv::app
