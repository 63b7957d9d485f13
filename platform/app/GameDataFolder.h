#pragma once
// The folder where the running game keeps files of its own beside the prefs
// store (best-run ghosts, recorded input). The runner sets it before the first
// scene loads; without one (unit tests, tools) games keep nothing on disk.
#include <filesystem>
#include <optional>
#include <string>

namespace qv {

class GameDataFolder {
 public:
  static void set(std::filesystem::path folder);
  static void clear();
  static std::optional<std::filesystem::path> get();
};

// Replaces `file` by `text` so that a crash or a full disk leaves either the old file or the
// new one, never a part: the text goes to a temporary file beside it, is flushed to the disk and
// renamed over the old one. Creates the file's folder as needed; throws std::runtime_error
// naming the file and the reason (the old file is then untouched).
void writeFileAtomically(const std::filesystem::path& file, const std::string& text);

}  // namespace qv
