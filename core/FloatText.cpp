#include "core/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace qv {
namespace {

// The float's round-trip digits keep 9 places before switching to exponent form,
// so "123456790" and "-60" stay plain.
constexpr int kPlainDigits = 9;

const char* special(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  return nullptr;
}

struct Shortest {
  std::string digits;  // significant digits, no point
  int exponent = 0;    // of the first digit: value = 0.d1d2... × 10^(exponent + 1)
};

Shortest shortestDigits(float v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
  std::string_view text(buf, size_t(res.ptr - buf));
  size_t e = text.find('e');
  Shortest s;
  for (char c : text.substr(0, e))
    if (c != '.') s.digits += c;
  s.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  return s;
}

std::string exponentForm(const Shortest& s) {
  std::string out(1, s.digits[0]);
  if (s.digits.size() > 1) out += "." + s.digits.substr(1);
  char exp[16];
  std::snprintf(exp, sizeof exp, "E%c%02d", s.exponent < 0 ? '-' : '+', std::abs(s.exponent));
  return out + exp;
}

std::string plainForm(const Shortest& s) {
  int point = s.exponent + 1;  // digits before the point
  const std::string& d = s.digits;
  if (point <= 0) return "0." + std::string(size_t(-point), '0') + d;
  if (point >= int(d.size())) return d + std::string(size_t(point) - d.size(), '0');
  return d.substr(0, size_t(point)) + "." + d.substr(size_t(point));
}

// A whole number held exactly in a double, without a minus sign on zero.
std::string wholeText(double rounded) {
  if (rounded == 0) return "0";
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.0f", rounded);
  return buf;
}

}  // namespace

std::string FloatText::general(float value) {
  if (const char* s = special(value)) return s;
  if (value == 0) return "0";
  Shortest s = shortestDigits(value);
  int point = s.exponent + 1;
  bool exponent = point > std::max(int(s.digits.size()), kPlainDigits) || point < -3;
  return (value < 0 ? "-" : "") + (exponent ? exponentForm(s) : plainForm(s));
}

std::string FloatText::whole(float value) {
  if (const char* s = special(value)) return s;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6e", double(value));
  return wholeText(std::round(std::strtod(buf, nullptr)));
}

std::string FloatText::fixedNoDecimals(float value) {
  if (const char* s = special(value)) return s;
  // A double holds every float exactly, so this rounds the float's own value.
  return wholeText(std::round(double(value)));
}

}  // namespace qv
