/*
 * Checks the path from marked-up text to styled runs, and the measuring of text for layout. The
 * parser turns markup into a plain string and a list of runs, starting from a base colour and
 * size; the styled text widget exposes both and keeps them in step with its text and colour.
 * Preferred sizes come from a replaceable measuring function, with a character-based estimate in
 * place until another is set.
 */
#include <gtest/gtest.h>

#include "platform/ui/StyledMarkup.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UiText.h"
#include "tests/platform/ui/UiFixture.h"

namespace qv::testing {
namespace {

const Color kBase{0, 0, 0, 1};
const Color kRed{1, 0, 0, 1};

struct PlainCase {
  const char* markup;
  const char* plain;
};

TEST(StyledMarkup, KeepsThePlainTextOfWellFormedAndMalformedInput) {
  const PlainCase cases[] = {
      {"<b>Hi</b> there", "Hi there"},
      {"<B>loud</B>", "loud"},
      {"<color=#ff0000>red</color> and <size=40>big</size>", "red and big"},
      {"<color=\"#ff000080\">quoted</color>", "quoted"},
      {"<b>never closed", "never closed"},
      {"</b>stray close", "</b>stray close"},
      {"a < b > c", "a < b > c"},
      {"<<b>>", "<>"},
      {"ends with <", "ends with <"},
      {"<b", "<b"},
      {"<color=#zzzzzz>bad</color>", "<color=#zzzzzz>bad</color>"},
      {"<color=#fff>short</color>", "<color=#fff>short</color>"},
      {"<size=-3>neg</size>", "<size=-3>neg</size>"},
      {"<size=1e40>huge</size>", "<size=1e40>huge</size>"},
      {"<size=>empty", "<size=>empty"},
      {"<unknown>tag", "<unknown>tag"},
      {"<i><b>x</i></b>", "x"},
      {"caf\xC3\xA9 <b>\xE2\x82\xAC</b>", "caf\xC3\xA9 \xE2\x82\xAC"},
      {"", ""},
  };
  // A tag that is unknown, has a bad value or closes nothing stays in the plain text, while an
  // opening tag needs no close. In "<<b>>" only the inner "<b>" is a tag, which leaves "<>".
  for (const auto& c : cases) EXPECT_EQ(parseStyledMarkup(c.markup, kBase, 20).plain, c.plain) << c.markup;
}

TEST(StyledMarkup, RunsCarryTheInnermostStyle) {
  auto m = parseStyledMarkup("a<color=#ff0000>b<color=#00ff00><b>c</b></color>d</color><size=40>e", kBase, 20);
  ASSERT_EQ(m.runs.size(), 5u);
  EXPECT_EQ(m.runs[0], (StyledRun{"a", false, false, kBase, 20}));
  EXPECT_EQ(m.runs[1], (StyledRun{"b", false, false, kRed, 20}));
  EXPECT_EQ(m.runs[2], (StyledRun{"c", true, false, Color{0, 1, 0, 1}, 20}));
  // Closing the green tag returns to the enclosing red, not to the base colour.
  EXPECT_EQ(m.runs[3], (StyledRun{"d", false, false, kRed, 20}));
  // The size tag is never closed, yet it applies up to the end of the text.
  EXPECT_EQ(m.runs[4], (StyledRun{"e", false, false, kBase, 40}));
  // A tag shown as text joins the run around it.
  auto literal = parseStyledMarkup("x</i>y", kBase, 20);
  ASSERT_EQ(literal.runs.size(), 1u);
  EXPECT_EQ(literal.runs[0].text, "x</i>y");
}

class TextWidgets : public UiFixture {};

TEST_F(TextWidgets, StyledTextFollowsItsTextAndLook) {
  UiCanvas& c = makeCanvas("Canvas");
  auto& t = widget<UiStyledText>("Label", c.object(), {0, 0}, {400, 100});
  t.setText("<b>12</b> coins");
  EXPECT_EQ(t.plainText(), "12 coins");
  t.setText("<b>13</b> coins");
  EXPECT_EQ(t.plainText(), "13 coins");
  t.color = kRed;
  // The colour was assigned without a new setText, and the runs still show it.
  EXPECT_EQ(t.runs().back().color, kRed);
  EXPECT_EQ(t.text(), "<b>13</b> coins");
}

TEST_F(TextWidgets, PreferredSizeEstimatesAndWraps) {
  UiCanvas& c = makeCanvas("Canvas");
  auto& t = widget<UiText>("Label", c.object(), {0, 0}, {100, 50});
  t.fontSize = 20;  // 10 units a character, 24 a line
  t.setText("\xE2\x82\xAC" "bcd efgh ij");
  t.wrap = false;
  // The three-byte first character counts once: 12 characters of 10 units on one line.
  EXPECT_EQ(t.preferredSize(), Vec2(120, 24));
  t.wrap = true;  // ten characters a line
  EXPECT_EQ(t.preferredSize(), Vec2(90, 48));
  t.setText("abcdefghijklmnopqrstuvwxy\nz");  // a word too long for a line breaks inside
  // The 25 letters break into 10, 10 and 5, and "z" follows the newline: four lines.
  EXPECT_EQ(t.preferredSize(), Vec2(100, 96));

  setTextMeasure([](std::string_view text, float size, float) { return Vec2(float(text.size()), size); });
  // This function counts bytes and ignores the width limit: 25 letters, the newline and "z" make
  // 27.
  EXPECT_EQ(t.preferredSize(), Vec2(27, 20));
}

TEST_F(TextWidgets, EveryRuntimeStartsWithTheEstimate) {
  setTextMeasure([](std::string_view, float, float) { return Vec2(1, 1); });
  // The old runtime is destroyed first; assigning directly would build the new one while the old
  // one still lived.
  rt.reset();
  rt = std::make_unique<Runtime>();
  EXPECT_EQ(measureText("ab", 10), Vec2(10, 12));
}

}  // namespace
}  // namespace qv::testing
