/*
 * Checks that measuring, laying out and wrapping text with the bundled font agree with each other.
 * The wrap widths are themselves measured with the font, so the expected breaks do not hang on
 * fixed pixel counts.
 */
#include <gtest/gtest.h>

#include "platform/render/Font.h"
#include "platform/render/Texture.h"
#include "platform/ui/TextMeasure.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

class FontTest : public TestRuntime {
 protected:
  void SetUp() override {
    font = Font::bundled();
    ASSERT_NE(font, nullptr) << "the bundled font is part of the source tree";
  }
  std::shared_ptr<Font> font;
};

TEST_F(FontTest, MeasuresAsItLaysOut) {
  EXPECT_EQ(font->measure("", 32, kNoWrap), Vec2(0, 0));
  Vec2 one = font->measure("Hammer", 32, kNoWrap);
  EXPECT_GT(one.x, 32 * 2);
  EXPECT_NEAR(font->measure("Hammer", 64, kNoWrap).x, 2 * one.x, 0.01f) << "sizes scale linearly";
  EXPECT_GT(font->measure("WWW", 32, kNoWrap).x, font->measure("iii", 32, kNoWrap).x);
  EXPECT_EQ(font->measure("a\nb", 32, kNoWrap).y, 2 * font->lineHeight(32));

  // The line starts at x = 10, so the right edge found here includes that start.
  float right = 0;
  int glyphs = 0;
  font->layoutLine("Hammer", {10, 100}, 32, [&](const GlyphQuad& q) {
    right = std::max(right, q.rect.x + q.rect.width);
    ++glyphs;
  });
  EXPECT_EQ(glyphs, 6);
  EXPECT_NEAR(right, 10 + one.x, 4) << "the last glyph ends where the measure says";
  EXPECT_EQ(font->atlas()->width(), 1024);
}

TEST_F(FontTest, WrapsAtSpacesAndBreaksLongWords) {
  std::vector<std::string> lines;
  auto collect = [&](std::string_view text, float wrap) {
    lines.clear();
    font->lines(text, 20, wrap, [&](std::string_view l, float w) {
      lines.emplace_back(l);
      EXPECT_LE(w, wrap + 0.01f) << l;
    });
  };
  // One pixel more than two words need, so a third cannot fit. The space at the break belongs to
  // neither line.
  float two = font->lineWidth("ab ab", 20);
  collect("ab ab ab ab", two + 1);
  EXPECT_EQ(lines, (std::vector<std::string>{"ab ab", "ab ab"}));
  // Half a pixel of slack holds four letters but not a fifth; a word with no space is cut into 4,
  // 4 and 2.
  collect("abcdefghij", font->lineWidth("abcd", 20) + 0.5f);
  EXPECT_EQ(lines, (std::vector<std::string>{"abcd", "efgh", "ij"}));
  collect("ação é", 1000);
  EXPECT_EQ(lines, (std::vector<std::string>{"ação é"})) << "Latin-1 letters are glyphs of the font";
}

}  // namespace
}  // namespace qv::testing
