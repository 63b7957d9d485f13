#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding) for text stored in prefs entries.
#include <optional>
#include <string>
#include <string_view>

namespace qv {

std::string base64Encode(std::string_view bytes);

// Strict: only the canonical form is accepted (length a multiple of four, padding only at the
// end, unused bits zero, no whitespace), so a damaged entry is reported instead of misread.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace qv
