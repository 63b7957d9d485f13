/*
 * Drives a text input field by direct calls and through the UI system's pointer and keyboard entry
 * points. The fixture places one field on a canvas and records its change and submit events in two
 * vectors, so a test can compare the stored text, the shown text and the events raised by the same
 * edits. Lengths are counted in characters, not bytes, which is why many inputs hold multi-byte
 * UTF-8.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiInputField.h"
#include "platform/ui/UiText.h"
#include "tests/platform/ui/UiFixture.h"

namespace qv::testing {
namespace {

class InputField : public UiFixture {
 protected:
  InputField() {
    UiCanvas& c = makeCanvas("Canvas");
    field = &widget<UiInputField>("Code", c.object(), {0, 0}, {400, 80});
    field->OnValueChanged.addListener(recorder(changes));
    field->OnSubmit.addListener(recorder(submits));
  }
  UiInputField* field;
  std::vector<std::string> changes, submits;
};

TEST_F(InputField, TheLimitCountsCharactersAndNeverSplitsOne) {
  field->characterLimit = 5;
  field->typeText("h\xC3\xA9llo w\xC3\xB6rld");
  EXPECT_EQ(field->text(), "h\xC3\xA9llo");
  field->typeText("!");
  // The "!" found the field full at five characters, so it was dropped without a change event.
  EXPECT_EQ(changes.size(), 1u);
  field->deleteBackward();
  field->deleteBackward();
  field->deleteBackward();
  field->deleteBackward();
  EXPECT_EQ(field->text(), "h");  // the two-byte character went whole
  // Six three-byte characters: the limit keeps five of them, 15 bytes, rather than cutting at the
  // fifth byte.
  field->setText("\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC");
  EXPECT_EQ(field->text(), "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC");
  field->setTextWithoutNotify("");
  field->deleteBackward();  // nothing to delete, nothing changes
  // One for the first typing, four for the deletions and one for setText; the silent set and the
  // deletion on empty text add none.
  EXPECT_EQ(changes.size(), 6u);
}

TEST_F(InputField, ItsTextWidgetsShowTheTextMaskedOrThePlaceholder) {
  field->textComponent = &widget<UiText>("Text", field->object(), {0, 0}, {400, 80});
  UiText& hint = widget<UiText>("Placeholder", field->object(), {0, 0}, {400, 80});
  field->placeholder = &hint;
  field->typeText("ab");
  EXPECT_EQ(field->textComponent->text(), "ab");
  EXPECT_FALSE(hint.object().activeSelf());
  field->contentType = UiContentType::Password;
  // Silent for listeners only: the text widget is still refreshed, with one star for each of the
  // three characters.
  field->setTextWithoutNotify("abc");
  EXPECT_EQ(field->textComponent->text(), "***");
  field->deleteBackward();
  field->deleteBackward();
  field->deleteBackward();
  EXPECT_EQ(field->textComponent->text(), "");
  EXPECT_TRUE(hint.object().activeSelf());
}

struct ContentCase {
  UiContentType type;
  const char* typed;
  const char* kept;
};

TEST_F(InputField, ContentTypesKeepWhatTheyAllow) {
  const ContentCase cases[] = {
      {UiContentType::Standard, "two\nlines\t\x7f!", "twolines!"},
      {UiContentType::Integer, "-12a3-4", "-1234"},
      {UiContentType::Decimal, "-1.2.3", "-1.23"},
      {UiContentType::Alphanumeric, "a b_c9\xC3\xA9", "abc9"},
  };
  for (const auto& c : cases) {
    // The type goes in before the text, because setText filters by the type in force. A minus
    // survives only at the front and a decimal point only once, so "-1.2.3" becomes "-1.23".
    field->contentType = c.type;
    field->setText(c.typed);
    EXPECT_EQ(field->text(), c.kept) << c.typed;
  }
  field->contentType = UiContentType::Password;
  // The literal is split because "\xA9c" would be read as one longer hex escape. Seven bytes make
  // six characters, hence six stars.
  field->setText("s\xC3\xA9" "cret");
  EXPECT_EQ(field->displayText(), "******");
}

TEST_F(InputField, AClickFocusesTheKeyboardAndSubmitHandsOverTheText) {
  ui().typeText("lost");  // nothing is focused yet
  tap({100, 40});
  EXPECT_TRUE(field->focused());
  ui().typeText("abc");
  ui().deleteBackward();
  ui().submit();
  EXPECT_EQ(submits, (std::vector<std::string>{"ab"}));
  // A typed string raises one change however many characters it has; the deletion raises the
  // second.
  EXPECT_EQ(changes, (std::vector<std::string>{"abc", "ab"}));
  EXPECT_FALSE(field->focused());
  ui().typeText("x");
  EXPECT_EQ(field->text(), "ab");

  // A press anywhere else ends the editing.
  tap({100, 40});
  tap({900, 900});
  EXPECT_EQ(ui().focusedField(), nullptr);
}

}  // namespace
}  // namespace qv::testing
