#pragma once
// A one-line text entry. A click focuses it; the UI system then sends typed
// text, deletions and the submit key to the focused field. Characters that
// the content type does not allow, and control characters, are dropped; the
// character limit counts characters, not bytes. What it shows is drawn by two
// text widgets it keeps up to date: the text (masked for passwords) and, while
// the field is empty, the placeholder.
#include <string>
#include <string_view>

#include "platform/events/EventHook.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/UiWidget.h"

namespace qv {

template <class T>
class Schema;

enum class UiContentType { Standard, Integer, Decimal, Alphanumeric, Password };

class UiText;

class UiInputField final : public UiControl {
 public:
  Ref<UiText> textComponent;  // shows displayText()
  Ref<UiText> placeholder;    // shown only while the text is empty

  EventHook<std::string> OnValueChanged;
  EventHook<std::string> OnSubmit;

  int characterLimit = 0;  // 0: no limit
  UiContentType contentType = UiContentType::Standard;

  const std::string& text() const { return text_; }
  // What is drawn: the text, or one '*' per character for a password.
  std::string displayText() const;
  // Replaces the text (filtered and cut to the limit); notifies when it changed.
  void setText(const std::string& text);
  void setTextWithoutNotify(const std::string& text);
  // Typed input: appends what the content type allows, up to the limit.
  void typeText(std::string_view typed);
  void deleteBackward();
  // Raises OnSubmit with the text and gives up the focus.
  void submit();
  bool focused() const;
  void focus();

  void onCreate() override;
  void onDisable() override;
  void onPointerClick(const UiPointer&) override { focus(); }

  static void describe(Schema<UiInputField>& s);

 private:
  // What `typed` contributes when appended to `base`.
  std::string accepted(std::string_view base, std::string_view typed) const;
  bool replace(std::string next);
  void show();

  std::string text_;
};

}  // namespace qv
