#pragma once
// The number formats that on-screen texts use for 32-bit floats, written the
// same on every device whatever its locale (a point, never a comma).
//
//  general:         the shortest text that reads back as the same float
//                   ("120", "2.5", "0.1"); exponent form ("1E+10", "1E-05")
//                   once the point would sit more than max(digits, 9) places
//                   to the right, or the value is below 0.0001.
//  whole:           format "0": rounded to a whole number, halves away from
//                   zero, after rounding to the float's 7 significant digits.
//  fixedNoDecimals: format "F0": the exact value rounded to a whole number,
//                   halves away from zero.
//
// A value that is zero, or rounds to zero, reads "0" without a minus sign.
// Not-a-number reads "NaN", infinities "Infinity" and "-Infinity".
#include <string>

namespace qv {

class FloatText {
 public:
  static std::string general(float value);
  static std::string whole(float value);
  static std::string fixedNoDecimals(float value);
};

}  // namespace qv
