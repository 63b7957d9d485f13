/*
 * Looks for a bundled file in the folder given to setBundledFolder, then under share/qorva in the
 * program's own directory and each directory above it. The mutex guards the folder string, which
 * lookups copy before touching the disk.
 */
#include "platform/render/BundledFiles.h"

#include <filesystem>
#include <mutex>

namespace qv {
namespace fs = std::filesystem;

namespace {
std::mutex& folderMutex() {
  static std::mutex mutex;
  return mutex;
}
std::string& givenFolder() {
  static std::string folder;
  return folder;
}

bool isFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

fs::path besideTheProgram(const std::string& relative) {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    fs::path candidate = dir / "share" / "qorva" / relative;
    if (isFile(candidate)) return candidate;
    // The root is its own parent, so dir never becomes empty on an absolute path; without this
    // break a failed search would loop forever.
    if (dir == dir.root_path()) break;
  }
  return {};
}
}  // namespace

void setBundledFolder(std::string folder) {
  std::lock_guard lock(folderMutex());
  givenFolder() = std::move(folder);
}

std::string bundledFile(const std::string& relative) {
  std::string folder;
  {
    std::lock_guard lock(folderMutex());
    folder = givenFolder();
  }
  if (!folder.empty() && isFile(fs::path(folder) / relative)) return (fs::path(folder) / relative).string();
  return besideTheProgram(relative).string();
}

}  // namespace qv
