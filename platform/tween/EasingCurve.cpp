/*
 * Turns a time fraction into an eased fraction and translates curves to and from their authored
 * names. The curve formulas come from tweeny, while evaluate() handles the ends and unknown values
 * itself. The name functions share one table indexed by the enum's integer value, so the enum, the
 * table and the switch must change together.
 */
#include "platform/tween/EasingCurve.h"

#include <tweeny/easing.h>

#include <array>
#include <cctype>
#include <string>

namespace qv {
namespace {

// Entry i names EasingCurve(i), so the order matters. A missing entry still compiles and leaves an
// empty name at the end; an extra one does not compile.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "linear",
    "inQuad", "outQuad", "inOutQuad",
    "inCubic", "outCubic", "inOutCubic",
    "inQuart", "outQuart", "inOutQuart",
    "inQuint", "outQuint", "inOutQuint",
    "inSine", "outSine", "inOutSine",
    "inExpo", "outExpo", "inOutExpo",
    "inCirc", "outCirc", "inOutCirc",
    "inBack", "outBack", "inOutBack",
    "inElastic", "outElastic", "inOutElastic",
    "inBounce", "outBounce", "inOutBounce",
};

// A template because each tweeny curve has its own type. Running from 0 to 1 makes the result a
// fraction the caller can scale.
template <class Curve>
float run(const Curve& curve, float t) {
  return curve.run(t, 0.0f, 1.0f);
}

// Letters and digits only, lower case, so spelling variants compare equal.
std::string folded(std::string_view text) {
  std::string out;
  // The casts matter: a negative char passed to isalnum or tolower is undefined behaviour.
  // "In-Out_Quad" becomes "inoutquad".
  for (char c : text)
    if (std::isalnum(static_cast<unsigned char>(c))) out += char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// Input outside 0 to 1 is clamped: -0.5 gives 0 and 1.7 gives 1. The negated test also catches
// NaN, which gives 0.
float evaluate(EasingCurve ease, float t) {
  // The library's exponential and elastic curves miss their endpoints by a
  // few thousandths; a tween must land exactly, so the ends are fixed here.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  using E = tweeny::easing;
  switch (ease) {
    case EasingCurve::Linear: return run(E::linear, t);
    case EasingCurve::InQuad: return run(E::quadraticIn, t);
    case EasingCurve::OutQuad: return run(E::quadraticOut, t);
    case EasingCurve::InOutQuad: return run(E::quadraticInOut, t);
    case EasingCurve::InCubic: return run(E::cubicIn, t);
    case EasingCurve::OutCubic: return run(E::cubicOut, t);
    case EasingCurve::InOutCubic: return run(E::cubicInOut, t);
    case EasingCurve::InQuart: return run(E::quarticIn, t);
    case EasingCurve::OutQuart: return run(E::quarticOut, t);
    case EasingCurve::InOutQuart: return run(E::quarticInOut, t);
    case EasingCurve::InQuint: return run(E::quinticIn, t);
    case EasingCurve::OutQuint: return run(E::quinticOut, t);
    case EasingCurve::InOutQuint: return run(E::quinticInOut, t);
    case EasingCurve::InSine: return run(E::sinusoidalIn, t);
    case EasingCurve::OutSine: return run(E::sinusoidalOut, t);
    case EasingCurve::InOutSine: return run(E::sinusoidalInOut, t);
    case EasingCurve::InExpo: return run(E::exponentialIn, t);
    case EasingCurve::OutExpo: return run(E::exponentialOut, t);
    case EasingCurve::InOutExpo: return run(E::exponentialInOut, t);
    case EasingCurve::InCirc: return run(E::circularIn, t);
    case EasingCurve::OutCirc: return run(E::circularOut, t);
    case EasingCurve::InOutCirc: return run(E::circularInOut, t);
    // Back and elastic curves leave the range 0 to 1 between their ends: InBack at 0.5 is about
    // -0.09. Callers must not rely on a bounded result.
    case EasingCurve::InBack: return run(E::backIn, t);
    case EasingCurve::OutBack: return run(E::backOut, t);
    case EasingCurve::InOutBack: return run(E::backInOut, t);
    case EasingCurve::InElastic: return run(E::elasticIn, t);
    case EasingCurve::OutElastic: return run(E::elasticOut, t);
    case EasingCurve::InOutElastic: return run(E::elasticInOut, t);
    case EasingCurve::InBounce: return run(E::bounceIn, t);
    case EasingCurve::OutBounce: return run(E::bounceOut, t);
    case EasingCurve::InOutBounce: return run(E::bounceInOut, t);
  }
  return t;  // a value cast from an unknown number moves linearly
}

std::string_view easeName(EasingCurve ease) {
  int i = int(ease);
  // An unknown value is named "linear", matching how evaluate() moves it. The view points at a
  // string literal and stays valid.
  return i >= 0 && i < kEaseCount ? kNames[size_t(i)] : std::string_view("linear");
}

std::optional<EasingCurve> easeByName(std::string_view name) {
  std::string key = folded(name);
  // "easeInQuad" folds to "easeinquad" and then matches as "inquad". The length test leaves a bare
  // "ease" whole, so it matches no curve.
  if (key.size() > 4 && key.compare(0, 4, "ease") == 0) key.erase(0, 4);
  // Table names are folded as well, since they contain capitals and the key no longer does.
  for (int i = 0; i < kEaseCount; ++i)
    if (folded(kNames[size_t(i)]) == key) return EasingCurve(i);
  return std::nullopt;
}

}  // namespace qv
