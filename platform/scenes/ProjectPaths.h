#pragma once
// Paths inside a project are written with '/' and checked before use: nothing absolute, no ".." or
// "." parts, no empty parts, no backslashes or control characters. A checked path is also the one
// spelling of its file, which is what keeps data assets shared per path.
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// Why `path` is refused, or nullopt when it is a safe project-relative path.
std::optional<std::string> unsafePathReason(std::string_view path);

// True when `path` is below `folder` ("data/") and ends with ".json".
bool isJsonFileIn(std::string_view path, std::string_view folder);

}  // namespace qv
