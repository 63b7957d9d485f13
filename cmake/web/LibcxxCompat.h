#pragma once
// Included first in every file of the browser build. Emscripten's libc++ 13 has std::from_chars
// and std::to_chars for integers only; the floating-point overloads the code uses are given here
// with the standard's meaning. Reading (general format: no leading space or '+', no hex prefix,
// "inf" and "nan" read, the end at the first character not taken, out of range reported) goes
// through strtod; writing gives the shortest text that reads back as the same value, in fixed or
// scientific form, whichever is shorter (fixed on a tie), or scientific when asked for.
#ifdef __cplusplus
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 200000
namespace std {
namespace qorva_web {
template <class T, class Read>
inline from_chars_result readFloat(const char* first, const char* last, T& value, Read read) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  const bool hexPrefix = last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
  if (first == last || *first == '+' || *first == ' ' || (*first >= '\t' && *first <= '\r') || hexPrefix)
    return {first, errc::invalid_argument};
  const std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  const T read_value = read(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, errc::result_out_of_range};
  value = read_value;
  return {stop, errc()};
}

// The shortest digits of `value` (finite, not negative) that read back as it, and the exponent
// of the first digit.
template <class T>
inline void shortestDigits(T value, std::string& digits, int& exponent) {
  char text[64];
  for (int precision = 0; precision < 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision, double(value));
    if (T(std::strtod(text, nullptr)) == value) break;
  }
  const char* e = std::strchr(text, 'e');
  exponent = std::atoi(e + 1);
  digits.clear();
  for (const char* p = text; p != e; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

template <class T>
inline to_chars_result writeFloat(char* first, char* last, T value, bool scientificOnly) {
  std::string out;
  if (value != value) out = "nan";
  else if (value == T(1) / T(0)) out = "inf";
  else if (value == -T(1) / T(0)) out = "-inf";
  if (out.empty()) {
    const bool negative = std::signbit(value);
    std::string digits;
    int exponent = 0;
    shortestDigits(negative ? -value : value, digits, exponent);
    std::string science = digits.substr(0, 1);
    if (digits.size() > 1) science += "." + digits.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    science += e;
    std::string fixed;
    const int n = int(digits.size());
    if (exponent >= n - 1) fixed = digits + std::string(size_t(exponent - (n - 1)), '0');
    else if (exponent >= 0) fixed = digits.substr(0, size_t(exponent + 1)) + "." + digits.substr(size_t(exponent + 1));
    else fixed = "0." + std::string(size_t(-exponent - 1), '0') + digits;
    out = scientificOnly || science.size() < fixed.size() ? science : fixed;
    if (negative) out = "-" + out;
  }
  if (last - first < ptrdiff_t(out.size())) return {last, errc::value_too_large};
  std::memcpy(first, out.data(), out.size());
  return {first + out.size(), errc()};
}
}  // namespace qorva_web

inline to_chars_result to_chars(char* first, char* last, double value) { return qorva_web::writeFloat(first, last, value, false); }
inline to_chars_result to_chars(char* first, char* last, float value) { return qorva_web::writeFloat(first, last, value, false); }
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
  return qorva_web::writeFloat(first, last, value, format == chars_format::scientific);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
  return qorva_web::writeFloat(first, last, value, format == chars_format::scientific);
}

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return qorva_web::readFloat(first, last, value, [](const char* s, char** e) { return std::strtod(s, e); });
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return qorva_web::readFloat(first, last, value, [](const char* s, char** e) { return std::strtof(s, e); });
}
}  // namespace std
#endif
#endif
