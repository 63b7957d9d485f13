/*
 * Filters text into the field, keeps the two text widgets in step with it and reports changes.
 * Authored, assigned and typed text all pass through accepted(), and replace() then stores the
 * result and refreshes the widgets before an event is raised. Focus is held by the UI system,
 * which the field asks rather than keeping a flag of its own.
 */
#include "platform/ui/UiInputField.h"

#include <cctype>

#include "platform/schema/Schema.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "platform/ui/Utf8.h"

namespace qv {

void UiInputField::describe(Schema<UiInputField>& s) {
  s.field("interactable", &UiInputField::interactable)
      .field("text", &UiInputField::text_)
      .field("characterLimit", &UiInputField::characterLimit)
      .field("contentType", &UiInputField::contentType)
      .field("textComponent", &UiInputField::textComponent)
      .field("placeholder", &UiInputField::placeholder);
  s.hook("OnValueChanged", &UiInputField::OnValueChanged).hook("OnSubmit", &UiInputField::OnSubmit);
  s.op("setText", &UiInputField::setText).op("submit", &UiInputField::submit);
}

// Authored text is read straight into the field; hold it to the same rules as typed text.
void UiInputField::onCreate() {
  // Calls no hook: loading is not reported as a change.
  text_ = accepted("", text_);
  show();
}

void UiInputField::onDisable() {
  // Gives up the focus only if this field holds it, so disabling one field does not take it from
  // another.
  if (UiSystem* ui = runtime().findSystem<UiSystem>(); ui && ui->focusedField() == this) ui->focus(nullptr);
}

namespace {
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Whether one character (its bytes) may follow `base` in a field of this type.
bool allows(UiContentType type, std::string_view base, std::string_view ch) {
  // `ch` must not be empty. The unsigned type matters, since std::isalnum is undefined for
  // negative values.
  unsigned char c = static_cast<unsigned char>(ch[0]);
  if (ch.size() == 1 && (c < 0x20 || c == 0x7F)) return false;  // control characters, newlines included
  switch (type) {
    case UiContentType::Standard:
    case UiContentType::Password: return true;
    case UiContentType::Alphanumeric: return ch.size() == 1 && std::isalnum(c);
    // The first byte is enough here: bytes of a multi-byte character are 0x80 or above and match
    // neither a digit nor the minus sign.
    case UiContentType::Integer: return isAsciiDigit(char(c)) || (c == '-' && base.empty());
    case UiContentType::Decimal:
      return isAsciiDigit(char(c)) || (c == '-' && base.empty()) || (c == '.' && base.find('.') == std::string_view::npos);
  }
  return false;
}
}  // namespace

// Each character is checked against everything accepted so far, not just `base`. For a Decimal
// field holding "1", typing "-2.5." adds "2.5": the minus is not first and the second point is a
// repeat.
std::string UiInputField::accepted(std::string_view base, std::string_view typed) const {
  std::string out(base);
  size_t count = utf8Length(base);
  for (size_t i = 0; i < typed.size();) {
    size_t n = utf8CharLength(typed, i);
    std::string_view ch = typed.substr(i, n);
    i += n;
    // Refused characters are not counted, so they use up none of the limit. A base already at the
    // limit gets nothing added.
    if (characterLimit > 0 && count >= size_t(characterLimit)) break;
    if (!allows(contentType, out, ch)) continue;
    out += ch;
    ++count;
  }
  return out.substr(base.size());
}

std::string UiInputField::displayText() const {
  if (contentType != UiContentType::Password) return text_;
  return std::string(utf8Length(text_), '*');
}

// Returns whether the text changed, which the callers use to decide on OnValueChanged; setting the
// same text again is silent.
bool UiInputField::replace(std::string next) {
  if (next == text_) return false;
  text_ = std::move(next);
  show();
  return true;
}

void UiInputField::show() {
  if (UiText* shown = textComponent.get()) shown->setText(displayText());
  if (UiText* hint = placeholder.get()) hint->object().setActive(text_.empty());
}

void UiInputField::setText(const std::string& text) {
  if (replace(accepted("", text))) OnValueChanged.raise(text_);
}

void UiInputField::setTextWithoutNotify(const std::string& text) { replace(accepted("", text)); }

void UiInputField::typeText(std::string_view typed) {
  std::string more = accepted(text_, typed);
  if (!more.empty() && replace(text_ + more)) OnValueChanged.raise(text_);
}

void UiInputField::deleteBackward() {
  // Finds where the last character starts, so a multi-byte character is removed whole. npos means
  // there is nothing to delete.
  size_t last = utf8LastCharStart(text_);
  if (last != std::string::npos && replace(text_.substr(0, last))) OnValueChanged.raise(text_);
}

void UiInputField::submit() {
  // The focus goes before the hook is raised, so a handler that focuses this field again keeps
  // that focus.
  if (focused()) runtime().system<UiSystem>().focus(nullptr);
  OnSubmit.raise(text_);
}

bool UiInputField::focused() const {
  UiSystem* ui = runtime().findSystem<UiSystem>();
  return ui && ui->focusedField() == this;
}

void UiInputField::focus() {
  if (isActiveAndEnabled() && isInteractable()) runtime().system<UiSystem>().focus(this);
}

}  // namespace qv
