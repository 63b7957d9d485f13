/*
 * Checks project paths by their text alone, without touching the disk. The first broken rule gives
 * the message.
 */
#include "platform/scenes/ProjectPaths.h"

namespace qv {

std::optional<std::string> unsafePathReason(std::string_view path) {
  if (path.empty()) return "the path is empty";
  if (path.size() > 1024) return "the path is longer than 1024 characters";
  for (char c : path) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8 names
    // would count as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "the path contains a control character";
    if (c == '\\') return "the path contains a backslash; write paths with '/'";
  }
  if (path.front() == '/') return "the path is absolute; write it relative to the project folder";
  if (path.size() >= 2 && path[1] == ':') return "the path names a drive; write it relative to the project folder";
  size_t start = 0;
  // The bound includes size() so that a trailing slash is caught: for "a/" start becomes 2, and
  // the part there is empty.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty()) return "the path has an empty part";
    if (part == "..") return "the path leaves the project folder (\"..\")";
    if (part == ".") return "the path has a \".\" part";
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return std::nullopt;
}

bool isJsonFileIn(std::string_view path, std::string_view folder) {
  // Requires a name before the extension: "data/.json" has 10 characters, not more than 5 + 5.
  return path.size() > folder.size() + 5 && path.substr(0, folder.size()) == folder &&
         path.substr(path.size() - 5) == ".json";
}

}  // namespace qv
