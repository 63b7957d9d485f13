/*
 * Measures text through an installed function, or estimates it from a fixed advance per character
 * when none is installed. The estimate cuts the text at each '\n', counts the lines each paragraph
 * wraps to and scales the widest line and the line count by the font size. Widths are counted in
 * UTF-8 characters, not bytes.
 */
#include "platform/ui/TextMeasure.h"

#include <algorithm>
#include <string>

#include "platform/runtime/Statics.h"
#include "platform/ui/Utf8.h"

namespace qv {
namespace {
// Being a static inside a function, the measure is constructed on first use, whichever file asks
// first. The reference lets setTextMeasure() replace it in place.
TextMeasureFn& installed() {
  static TextMeasureFn fn;
  return fn;
}

// Lines that one paragraph (no '\n') takes at `perLine` characters per line.
size_t wrappedLines(std::string_view paragraph, size_t perLine, size_t& widest) {
  // `used` is the number of characters on the current line. An empty paragraph skips the loop and
  // still counts as one line.
  size_t lines = 1, used = 0;
  size_t i = 0;
  while (i < paragraph.size()) {
    size_t end = paragraph.find(' ', i);
    if (end == std::string_view::npos) end = paragraph.size();
    size_t word = utf8Length(paragraph.substr(i, end - i));
    size_t need = used == 0 ? word : used + 1 + word;
    if (need <= perLine) {
      // A space is counted only between words on the same line; the one at a break vanishes.
      used = need;
    } else if (used > 0 && word <= perLine) {
      widest = std::max(widest, used);
      ++lines;
      used = word;
    } else {
      // The word alone is wider than a line: it fills lines between characters.
      size_t start = used == 0 ? word : used + 1 + word;
      // With perLine 5, used 3 and a word of 9, start is 13: two lines are added and 3 characters
      // remain on the last. Subtracting 1 first keeps an exact fit from opening an empty line: 10
      // gives one more line with 5 used.
      lines += (start - 1) / perLine;
      used = (start - 1) % perLine + 1;
      widest = perLine;
    }
    i = end + 1;
  }
  widest = std::max(widest, used);
  return lines;
}
}  // namespace

Vec2 estimateTextSize(std::string_view text, float fontSize, float wrapWidth) {
  if (text.empty() || fontSize <= 0) return {};
  float advance = fontSize * kEstimateAdvance;
  bool wrapping = wrapWidth < kNoWrap;
  // At least one character per line, so a zero or negative width cannot cause a division by zero
  // in wrappedLines(). Size 20 has an advance of 10, so a width of 95 takes 9 characters.
  size_t perLine = wrapping ? std::max<size_t>(1, size_t(std::max(0.0f, wrapWidth) / advance)) : 0;
  size_t lines = 0, widest = 0;
  size_t start = 0;
  // The loop ends only after the piece behind the last '\n', so "a\n" counts as two lines.
  while (true) {
    size_t end = text.find('\n', start);
    std::string_view paragraph = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (wrapping) {
      lines += wrappedLines(paragraph, perLine, widest);
    } else {
      widest = std::max(widest, utf8Length(paragraph));
      ++lines;
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return {float(widest) * advance, float(lines) * fontSize * kEstimateLineHeight};
}

Vec2 measureText(std::string_view text, float fontSize, float wrapWidth) {
  if (installed()) return installed()(text, fontSize, wrapWidth);
  return estimateTextSize(text, fontSize, wrapWidth);
}

void setTextMeasure(TextMeasureFn measure) {
  // The reset drops the installed function, so a measure tied to one runtime's font does not carry
  // over.
  Statics::onReset("ui.textMeasure", [] { installed() = nullptr; });
  installed() = std::move(measure);
}

}  // namespace qv
