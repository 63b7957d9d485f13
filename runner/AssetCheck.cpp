/*
 * Tries out a project's fonts, pictures and sound clips with the loaders of the platform classes
 * and returns each failure as a FileError named relative to the project folder. checkAssets walks
 * the whole tree, checkProjectFont looks at one fixed path, and both leave the trial of a file to
 * problemWith. Where a link may lead outside, leavesFolder is asked before the file is opened.
 */
#include "runner/AssetCheck.h"

#include <algorithm>
#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/render/Font.h"
#include "platform/render/Texture.h"
#include "platform/runtime/ProjectFolder.h"

namespace qv::app {
namespace {
namespace fs = std::filesystem;

std::string lowerExtension(const fs::path& p) {
  std::string e = p.extension().string();
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char can hold for a non-ASCII byte.
  std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return e;
}

// Why the player could not use the file, or "" when it can (or does not read files of its kind).
std::string problemWith(const fs::path& file) {
  const std::string ext = lowerExtension(file);
  std::string why;
  if (ext == ".ttf") {
    if (auto problem = Font::problemWith(file.string())) return "the font is refused: " + *problem;
  } else if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") {
    if (!Texture::decodeFile(file.string(), why)) return "the picture cannot be read: " + why;
  } else if (ext == ".wav" || ext == ".ogg") {
    if (!AudioClip::loadFile(file.string(), why)) return "the audio clip cannot be read: " + why;
  }
  return "";
}

}  // namespace

std::vector<FileError> checkAssets(const std::string& projectFolder) {
  std::vector<FileError> errors;
  std::error_code ec;
  const fs::path root(projectFolder);
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::path& p = it->path();
    const std::string name = p.lexically_relative(root).generic_string();
    if (p.filename().string().starts_with(".")) {
      // A hidden folder is skipped with all its contents; the continue alone would pass over its
      // entry and still descend into it.
      if (it->is_directory(ec)) it.disable_recursion_pending();
      continue;
    }
    // Links ending in .json are left to the scene manager's check. A link that stays inside the
    // project falls through and is tried like an ordinary file.
    if (it->is_symlink(ec) && lowerExtension(p) != ".json") {
      if (auto why = leavesFolder(projectFolder, p.string())) {
        errors.push_back({name, "", *why});
        continue;
      }
    }
    if (!it->is_regular_file(ec)) continue;
    if (std::string why = problemWith(p); !why.empty()) errors.push_back({name, "", why});
  }
  // Directory iteration has no specified order, so sorting by name keeps the report the same from
  // run to run.
  std::sort(errors.begin(), errors.end(), [](const FileError& a, const FileError& b) { return a.file < b.file; });
  return errors;
}

std::vector<FileError> checkProjectFont(const std::string& projectFolder) {
  const std::string name = "fonts/DejaVuSans.ttf";
  const fs::path file = fs::path(projectFolder) / name;
  std::error_code ec;
  // The project's own font is optional, so its absence is no error.
  if (!fs::exists(file, ec)) return {};
  if (auto why = leavesFolder(projectFolder, file.string())) return {{name, "", *why}};
  if (std::string why = problemWith(file); !why.empty()) return {{name, "", why}};
  return {};
}

}  // namespace qv::app
