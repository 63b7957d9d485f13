#pragma once
// Text widgets: a plain label and a label with style tags. Both share the
// look (font size in canvas units, colour, alignment in the rectangle,
// wrapping at its width).
#include <string>
#include <vector>

#include "platform/ui/StyledMarkup.h"
#include "platform/ui/UiWidget.h"

namespace qv {

template <class T>
class Schema;

class UiTextWidget : public UiWidget {
 public:
  float fontSize = 32;
  Color color{0, 0, 0, 1};
  UiAlign alignment = UiAlign::TopLeft;
  bool wrap = true;
  bool raycastTarget = false;  // labels let the pointer through to what they label

  bool isRaycastTarget() const override { return raycastTarget; }
  // The size the text needs, in canvas units, wrapped at the rectangle's width when wrapping.
  Vec2 preferredSize() const;
  // What is drawn, without tags.
  virtual const std::string& plainText() const = 0;

 protected:
  template <class T>
  static void describeLook(Schema<T>& s);
};

class UiText final : public UiTextWidget {
 public:
  const std::string& text() const { return text_; }
  void setText(const std::string& text) { text_ = text; }
  // Room for a text of `length` characters, so setting one later allocates nothing.
  void reserveText(size_t length) { text_.reserve(length); }
  const std::string& plainText() const override { return text_; }

  static void describe(Schema<UiText>& s);

 private:
  std::string text_;
};

class UiStyledText final : public UiTextWidget {
 public:
  // The text with its tags, as set.
  const std::string& text() const { return text_; }
  void setText(const std::string& text) { text_ = text; }
  const std::string& plainText() const override { return parsed().plain; }
  // Pieces of equal style, in order, with the base look where no tag says otherwise.
  const std::vector<StyledRun>& runs() const { return parsed().runs; }

  static void describe(Schema<UiStyledText>& s);

 private:
  // Parsed again only when the text or the base look changed.
  const StyledMarkup& parsed() const;

  std::string text_;
  mutable StyledMarkup markup_;
  mutable std::string parsedText_;
  mutable Color parsedColor_;
  mutable float parsedSize_ = -1;
};

}  // namespace qv
