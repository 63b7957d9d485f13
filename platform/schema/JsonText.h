#pragma once
// Authored files are JSON with comments. Outside text is bounded: its size and nesting depth are
// capped (the depth is checked while parsing, so "[[[[..." cannot exhaust the stack), and a key that
// appears twice in one object is refused rather than silently dropping a value. Nothing may follow
// the document, a NUL byte included. Reading takes time in proportion to the text.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qv {

using Json = nlohmann::ordered_json;

struct JsonLimits {
  size_t maxBytes = size_t(16) << 20;  // 16 MiB
  int maxDepth = 64;                   // nested lists and objects
};

struct JsonTextError {
  std::string place;  // "line 3, column 7", or "" when the whole text is meant
  std::string message;
};

// Parses `text`; on failure returns nullopt and says why in `error`.
std::optional<Json> parseJsonText(std::string_view text, JsonTextError& error, const JsonLimits& limits = {});

}  // namespace qv
