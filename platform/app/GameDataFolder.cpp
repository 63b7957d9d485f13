/*
 * Holds one process-wide optional folder and replaces files in a way that survives a crash. The
 * write goes in a fixed order: text to a temporary file, fsync, close, rename, then a sync of the
 * folder. Failures up to the rename throw through fail, which names the final file and not the
 * temporary one.
 */
#include "platform/app/GameDataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/runtime/Statics.h"

namespace qv {
namespace {

std::optional<std::filesystem::path>& folder() {
  // Built on first use and never deleted, so the reset hook's pointer stays valid; the hook
  // empties the value and keeps the object.
  static auto* f = [] {
    auto* made = new std::optional<std::filesystem::path>();
    Statics::onReset("app.dataFolder", [made] { made->reset(); });
    return made;
  }();
  return *f;
}

}  // namespace

void GameDataFolder::set(std::filesystem::path path) { folder() = std::move(path); }
void GameDataFolder::clear() { folder().reset(); }
std::optional<std::filesystem::path> GameDataFolder::get() { return folder(); }

namespace {

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& why) {
  throw std::runtime_error("cannot write " + file.string() + ": " + why);
}

// A write may take only part of the text, so the loop goes on from `done`; a call interrupted by a
// signal is simply tried again.
void writeAll(int fd, const std::string& text, const std::filesystem::path& file) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(file, std::strerror(errno));
    done += size_t(n);
  }
}

// The rename itself is only durable once the folder's entry is on the disk.
void syncFolder(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which stands for the current directory.
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new file is already in place by now, so a failure here is not reported.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void writeFileAtomically(const std::filesystem::path& file, const std::string& text) {
  std::error_code ec;
  const std::filesystem::path folder = file.parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (ec) fail(file, "cannot create the folder " + folder.string() + ": " + ec.message());
  std::filesystem::path temp = file;
  // Being in the same folder keeps the rename within one file system, where it replaces the old
  // file in one step; the process id keeps two processes off each other's temporary file.
  temp += ".tmp-" + std::to_string(::getpid());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) fail(file, std::strerror(errno));
  try {
    writeAll(fd, text, file);
    // Must come before the rename, or a crash could leave the new name on a file whose text never
    // reached the disk.
    if (::fsync(fd) != 0) fail(file, std::strerror(errno));
  } catch (...) {
    ::close(fd);
    std::filesystem::remove(temp, ec);
    throw;
  }
  if (::close(fd) != 0) {
    std::filesystem::remove(temp, ec);
    fail(file, std::strerror(errno));
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    const std::string why = ec.message();
    std::filesystem::remove(temp, ec);
    fail(file, why);
  }
  syncFolder(folder);
}

}  // namespace qv
