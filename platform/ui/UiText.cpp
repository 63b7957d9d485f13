/*
 * Gives both text widgets their common look fields and size measuring; the styled one parses its
 * tags when they are first asked for and keeps the result.
 */
#include "platform/ui/UiText.h"

#include "platform/schema/Schema.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UiRect.h"

namespace qv {

template <class T>
void UiTextWidget::describeLook(Schema<T>& s) {
  s.field("fontSize", &T::fontSize)
      .field("color", &T::color)
      .field("alignment", &T::alignment)
      .field("wrap", &T::wrap)
      .field("raycastTarget", &T::raycastTarget);
}

Vec2 UiTextWidget::preferredSize() const {
  UiRect* r = rect();
  // With no rectangle there is no width to wrap at, so the text is measured unwrapped.
  float width = wrap && r ? r->size().x : kNoWrap;
  return measureText(plainText(), fontSize, width);
}

void UiText::describe(Schema<UiText>& s) {
  s.field("text", &UiText::text_);
  describeLook(s);
  s.op("setText", &UiText::setText);
}

void UiStyledText::describe(Schema<UiStyledText>& s) {
  s.field("text", &UiStyledText::text_);
  describeLook(s);
  s.op("setText", &UiStyledText::setText);
}

const StyledMarkup& UiStyledText::parsed() const {
  // The initial parsedSize_ of -1 differs from an ordinary font size, so the first call parses
  // even an empty text.
  if (parsedText_ != text_ || parsedColor_ != color || parsedSize_ != fontSize) {
    markup_ = parseStyledMarkup(text_, color, fontSize);
    parsedText_ = text_;
    parsedColor_ = color;
    parsedSize_ = fontSize;
  }
  return markup_;
}

}  // namespace qv
