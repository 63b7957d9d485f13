/*
 * Parses by cutting one part off the front of the view per round, and compares by letting more
 * significant parts overwrite the verdict of lesser ones.
 */
#include "services/VersionText.h"

#include <charconv>

namespace qv {

std::optional<VersionParts> parseVersion(std::string_view text) {
  VersionParts parts{0, 0, 0};
  size_t index = 0;
  while (true) {
    const size_t dot = text.find('.');
    std::string_view part = text.substr(0, dot);
    if (index >= parts.size() || part.empty()) return std::nullopt;
    // Needed before from_chars, which would accept a leading minus sign.
    for (char c : part)
      if (c < '0' || c > '9') return std::nullopt;
    int32_t value = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
    parts[index++] = value;
    if (dot == std::string_view::npos) return parts;
    text.remove_prefix(dot + 1);
  }
}

// From the last part to the first, the most significant difference written last.
bool isNewerVersion(const VersionParts& remote, const VersionParts& local) {
  // For 1.3.0 against 1.2.9 the last part gives false, then the middle part overwrites it with
  // true.
  bool remoteIsNewer = false;
  for (size_t i = remote.size(); i-- > 0;) {
    if (remote[i] > local[i]) remoteIsNewer = true;
    else if (remote[i] < local[i]) remoteIsNewer = false;
  }
  return remoteIsNewer;
}

}  // namespace qv
