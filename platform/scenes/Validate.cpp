// Checks a whole project: every scene under scenes/, every template, data asset and resource, and
// the build list against the files. Nothing is created; a fresh cache reads every file anew.
#include <algorithm>
#include <filesystem>

#include "platform/scenes/FileContext.h"
#include "platform/scenes/SceneManagerImpl.h"

namespace qv {
namespace {
namespace fs = std::filesystem;

// Project-relative paths of the .json files below `folder`, sorted.
std::vector<std::string> jsonFilesIn(const ProjectFiles& files, const std::string& folder) {
  std::vector<std::string> out;
  // A folder that does not resolve or is not a directory gives an empty list, not an error.
  auto root = files.resolve(folder);
  std::error_code ec;
  if (!root || !fs::is_directory(*root, ec)) return out;
  for (auto it = fs::recursive_directory_iterator(*root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
    // Joins the folder back on with forward slashes: below "data", the file items/sword.json
    // becomes "data/items/sword.json".
    out.push_back(folder + "/" + it->path().lexically_relative(*root).generic_string());
  }
  // Directory iteration has no specified order; sorting fixes the order in which files are read.
  std::sort(out.begin(), out.end());
  return out;
}

void add(std::vector<FileError>& into, const std::vector<FileError>& errors) { into.insert(into.end(), errors.begin(), errors.end()); }

}  // namespace

std::vector<FileError> SceneManager::validateAll() {
  if (!files_) return {{"project.json", "", "no project is open"}};
  AssetCache cache(files_, impl_->registry);
  std::vector<FileError> errors;
  const ProjectSettings& project = files_->settings();
  // Compares the build list with the disk first: the loops below visit only files that exist, so
  // they cannot notice a listed scene without one.
  for (size_t i = 0; i < project.buildScenes.size(); ++i) {
    auto full = files_->resolve(scenePath(project.buildScenes[i]));
    std::error_code ec;
    if (!full || !fs::is_regular_file(*full, ec))
      errors.push_back({"project.json", "scenes[" + std::to_string(i) + "]",
                        "the scene " + project.buildScenes[i] + " has no file " + scenePath(project.buildScenes[i])});
  }
  for (const std::string& path : jsonFilesIn(*files_, "scenes")) {
    // For "scenes/cave/entry.json", 22 characters, this keeps 10 from position 7: "cave/entry",
    // which scenePath() turns back into the same path. A scene outside the build list is read as
    // well.
    std::string name = path.substr(7, path.size() - 7 - 5);  // "scenes/" ... ".json"
    add(errors, readSceneFile(cache, name, project.buildIndexOf(name)).errors);
  }
  for (const std::string& path : jsonFilesIn(*files_, "templates")) add(errors, cache.objectTemplate(path).errors);
  for (const std::string& path : jsonFilesIn(*files_, "data")) add(errors, cache.data(path).errors);
  for (const std::string& path : jsonFilesIn(*files_, "resources")) {
    AssetCache::Resource r = cache.resource(path);
    // isTemplate tells which of the two results to take the errors from.
    add(errors, r.isTemplate ? r.tmpl.errors : r.data.errors);
  }
  return uniqueErrors(std::move(errors));
}

}  // namespace qv
