#pragma once
// Easing curves: map a tween's linear progress t in [0, 1] to the eased
// progress. Every curve starts at exactly 0 and ends at exactly 1; Back and
// Elastic overshoot in between.
#include <optional>
#include <string_view>

namespace qv {

enum class EasingCurve {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr int kEaseCount = int(EasingCurve::InOutBounce) + 1;
// What a tween uses unless told otherwise: ease-out quadratic.
inline constexpr EasingCurve kDefaultEase = EasingCurve::OutQuad;

// Eased progress; t is clamped to [0, 1] and NaN counts as 0.
float evaluate(EasingCurve ease, float t);

// Canonical name: "linear", "inQuad", "outQuad", "inOutQuad", ...
std::string_view easeName(EasingCurve ease);

// Accepts the canonical names in any letter case, with or without an "ease"
// prefix and with "_", "-" or spaces between words: "outQuad", "easeOutQuad",
// "EaseOutQuad", "ease-out-quad" and "OUT_QUAD" all name EasingCurve::OutQuad.
std::optional<EasingCurve> easeByName(std::string_view name);

}  // namespace qv
