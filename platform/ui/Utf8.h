#pragma once
// Counting and cutting UTF-8 text by characters, so a character limit never
// splits a multi-byte character. A byte that starts no valid sequence counts
// as one character and is kept as it is.
#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

// Bytes of the character that starts at s[i] (1 for a stray byte).
size_t utf8CharLength(std::string_view s, size_t i);
// Characters in s.
size_t utf8Length(std::string_view s);
// The first maxChars characters of s.
std::string_view utf8Prefix(std::string_view s, size_t maxChars);
// Byte offset of the last character, or npos for an empty text.
size_t utf8LastCharStart(std::string_view s);

}  // namespace qv
