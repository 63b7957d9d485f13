#pragma once
// Rich text with a few tags: <b>, <i>, <color=#rrggbb> or <color=#rrggbbaa>,
// <size=n>, each closed by </b>, </i>, </color>, </size>. Anything that is not
// a well-formed known tag, and any closing tag with nothing open to close, is
// shown as the text it is; a tag left open runs to the end. Tag names are
// read without regard to case.
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Math.h"

namespace qv {

struct StyledRun {
  std::string text;
  bool bold = false;
  bool italic = false;
  Color color;
  float size = 0;
  bool operator==(const StyledRun&) const = default;
};

struct StyledMarkup {
  std::string plain;  // the text without its tags
  std::vector<StyledRun> runs;  // consecutive pieces of equal style; together they make `plain`
};

// Sizes outside (0, kMaxStyledSize] are not a valid <size> tag.
constexpr float kMaxStyledSize = 4096;

StyledMarkup parseStyledMarkup(std::string_view markup, Color baseColor, float baseSize);

}  // namespace qv
