/*
 * Walks UTF-8 text one character at a time: the lead byte proposes a length and the bytes after it
 * must confirm it. Each public loop steps by utf8CharLength, which returns at least 1, so the
 * loops end on malformed text too.
 */
#include "platform/ui/Utf8.h"

namespace qv {
namespace {
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

size_t expectedLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;  // a continuation byte or a lead that no valid text uses
}
}  // namespace

// i must be below s.size(), as s[i] is read unchecked.
size_t utf8CharLength(std::string_view s, size_t i) {
  size_t n = expectedLength(static_cast<unsigned char>(s[i]));
  // A sequence cut off by the end counts byte by byte: for a final E2 82, n is 3 but two bytes
  // remain, giving two characters.
  if (n <= 1 || i + n > s.size()) return 1;
  for (size_t k = 1; k < n; ++k)
    if (!isContinuation(static_cast<unsigned char>(s[i + k]))) return 1;
  return n;
}

size_t utf8Length(std::string_view s) {
  size_t count = 0;
  for (size_t i = 0; i < s.size(); i += utf8CharLength(s, i)) ++count;
  return count;
}

std::string_view utf8Prefix(std::string_view s, size_t maxChars) {
  size_t i = 0;
  for (size_t n = 0; n < maxChars && i < s.size(); ++n) i += utf8CharLength(s, i);
  return s.substr(0, i);
}

size_t utf8LastCharStart(std::string_view s) {
  size_t last = std::string_view::npos;
  for (size_t i = 0; i < s.size(); i += utf8CharLength(s, i)) last = i;
  return last;
}

}  // namespace qv
