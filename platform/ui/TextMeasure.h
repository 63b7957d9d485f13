#pragma once
// How big a text is, in the units of its font size. Until real fonts are
// loaded the estimate gives every character the same advance; the renderer
// installs a measure from its font when it starts.
#include <functional>
#include <limits>
#include <string_view>

#include "platform/runtime/Math.h"

namespace qv {

// text, font size, the width to wrap at (infinity: no wrapping) -> width and height.
using TextMeasureFn = std::function<Vec2(std::string_view text, float fontSize, float wrapWidth)>;

constexpr float kNoWrap = std::numeric_limits<float>::infinity();
constexpr float kEstimateAdvance = 0.5f;  // of the font size, per character
constexpr float kEstimateLineHeight = 1.2f;

Vec2 measureText(std::string_view text, float fontSize, float wrapWidth = kNoWrap);
// An empty function puts the estimate back; every new runtime starts with the estimate.
void setTextMeasure(TextMeasureFn measure);
// Fixed advance per character, lines broken at '\n' and, when wrapping, at
// spaces (a word longer than the width is broken between characters).
Vec2 estimateTextSize(std::string_view text, float fontSize, float wrapWidth = kNoWrap);

}  // namespace qv
