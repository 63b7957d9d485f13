/*
 * Finds changed project files by comparing snapshots and loads the active scene again when the
 * project passes its check. ProjectWatcher keeps the last snapshot of times and sizes, and
 * changed() replaces it when a new scan differs. reloadActiveScene validates everything before it
 * rereads or loads, so a refusal leaves the running scene as it was.
 */
#include "runner/LiveReload.h"

#include "platform/log/Log.h"
#include "platform/scenes/SceneApi.h"

namespace qv::app {
namespace fs = std::filesystem;

namespace {
constexpr const char* kWatched[] = {"scenes", "templates", "data", "resources"};
}  // namespace

// scan() reads folder_, so folder_ must stay declared before stamps_, as members are initialized
// in the order of declaration.
ProjectWatcher::ProjectWatcher(std::string projectFolder) : folder_(std::move(projectFolder)), stamps_(scan()) {}

std::map<std::string, ProjectWatcher::Stamp> ProjectWatcher::scan() const {
  std::map<std::string, Stamp> stamps;
  for (const char* sub : kWatched) {
    std::error_code ec;
    fs::path root = fs::path(folder_) / sub;
    if (!fs::is_directory(root, ec)) continue;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      // Errors on a single file get their own code, so a file deleted during the scan is left out
      // of the snapshot without ending the walk.
      std::error_code fileEc;
      if (!it->is_regular_file(fileEc)) continue;
      Stamp s{it->last_write_time(fileEc), it->file_size(fileEc)};
      if (!fileEc) stamps[it->path().string()] = s;
    }
  }
  return stamps;
}

bool ProjectWatcher::changed() {
  auto now = scan();
  if (now == stamps_) return false;
  // The new snapshot is kept whatever the reload then does, so one change is reported once and a
  // refused project is tried again only after another edit.
  stamps_ = std::move(now);
  return true;
}

ReloadOutcome reloadActiveScene(SceneManager& scenes, Runtime& runtime) {
  Scene* active = runtime.activeScene();
  std::vector<FileError> errors = scenes.validateAll();
  if (!errors.empty()) {
    for (const FileError& e : errors) Log::error("live reload refused " + e.text());
    Log::warning("live reload: the project has " + std::to_string(errors.size()) +
                 (errors.size() == 1 ? " error" : " errors") + "; the running scene stays");
    return ReloadOutcome::Refused;
  }
  // With no active scene there is nothing to load, and a project that passed the check counts as
  // reloaded.
  if (!active) return ReloadOutcome::Reloaded;
  // The name is copied because the log line below still needs it after load, when the old scene
  // may be gone.
  const std::string name = active->name();
  scenes.rereadFiles();
  scenes.load(name);
  Log::info("live reload: " + name + " loaded again");
  return ReloadOutcome::Reloaded;
}

}  // namespace qv::app
