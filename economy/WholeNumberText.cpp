/*
 * Turns a float into whole-number text by way of a decimal string, so that rounding starts from
 * seven significant digits.
 */
#include "economy/WholeNumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qv {

std::string wholeNumberText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[400];
  // The float just below 0.5, about 0.49999997, becomes 5.000000e-01 here and then rounds to 1;
  // rounding it directly would give 0.
  std::snprintf(buf, sizeof buf, "%.6e", double(value));
  double rounded = std::round(std::strtod(buf, nullptr));
  // Also catches the negative zero that -0.3 rounds to, which would print as -0.
  if (rounded == 0) return "0";
  std::snprintf(buf, sizeof buf, "%.0f", rounded);
  return buf;
}

}  // namespace qv
