#pragma once
// Live reload for a designer tuning a level in the window: the files of the project's scenes/,
// templates/, data/ and resources/ are watched (by modification time and size, polled), and when
// one changed, the whole project is checked and the current scene loaded again. A project with a
// refused file keeps the running scene and says why in the log, which the in-game debugger shows.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace qv {
class Runtime;
class SceneManager;
}  // namespace qv

namespace qv::app {

class ProjectWatcher {
 public:
  explicit ProjectWatcher(std::string projectFolder);
  // True when a watched file was added, changed or removed since the last call (or the start).
  bool changed();

 private:
  struct Stamp {
    std::filesystem::file_time_type time;
    uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  std::map<std::string, Stamp> scan() const;

  std::string folder_;
  std::map<std::string, Stamp> stamps_;
};

enum class ReloadOutcome { Reloaded, Refused };

// Checks the project and, when every file is accepted, loads the active scene anew from the files
// as they are now. Call it between frames.
ReloadOutcome reloadActiveScene(SceneManager& scenes, Runtime& runtime);

}  // namespace qv::app
