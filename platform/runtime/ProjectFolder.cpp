/*
 * Resolves folder and file to real paths and checks that one contains the other.
 */
#include "platform/runtime/ProjectFolder.h"

#include <algorithm>
#include <filesystem>

namespace qv {

std::optional<std::string> leavesFolder(const std::string& folder, const std::string& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link still gets checked.
  if (!fs::exists(fs::symlink_status(file, ec))) return std::nullopt;
  const fs::path root = fs::weakly_canonical(folder.empty() ? fs::path(".") : fs::path(folder), ec);
  if (ec) return "the project folder cannot be resolved: " + ec.message();
  const fs::path real = fs::weakly_canonical(file, ec);
  if (ec) return "the file cannot be resolved: " + ec.message();
  // Compares whole path components, so /a/game does not count as containing /a/game2.
  auto [r, f] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
  if (r != root.end()) return "the file is a link that leads out of the project folder";
  return std::nullopt;
}

}  // namespace qv
