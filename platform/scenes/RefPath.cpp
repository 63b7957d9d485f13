/*
 * Cuts a reference path at each '/' into views of the caller's text, which must outlive them.
 */
#include "platform/scenes/RefPath.h"

namespace qv {

bool splitRefPath(std::string_view path, std::vector<std::string_view>& parts, std::string& error) {
  if (path.empty()) {
    error = "the reference path is empty";
    return false;
  }
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty()) {
      error = "the reference path " + std::string(path) + " has an empty part";
      return false;
    }
    // Names are appended, and those before an empty part stay on failure, so callers clear the
    // list first.
    parts.push_back(part);
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

}  // namespace qv
