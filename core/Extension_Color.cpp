/*
 * Compares two colours channel by channel as closed intervals around b's values; a NaN in any
 * compared channel makes them unequal.
 */
#include "core/Extension_Color.h"

namespace qv {
namespace {
bool within(float value, float centre, float tolerance) {
  return value >= centre - tolerance && value <= centre + tolerance;
}
}  // namespace

bool Extension_Color::ColorEquals(const Color& a, const Color& b, float tolerance) {
  return within(a.r, b.r, tolerance) && within(a.g, b.g, tolerance) && within(a.b, b.b, tolerance);
}

}  // namespace qv
