#pragma once
// The scene manager's state, shared by its files (loading, dumping, validation).
#include <atomic>
#include <deque>
#include <future>

#include "platform/scenes/SceneReader.h"

namespace qv {

struct SceneManager::Impl {
  Runtime& runtime;
  Registry& registry;
  std::shared_ptr<AssetCache> cache;

  struct Job {
    std::shared_ptr<LoadHandle> handle;
    LoadMode mode;
    std::shared_ptr<std::atomic<float>> progress;
    std::future<SceneReadResult> result;
  };
  std::deque<Job> jobs;
  bool loadsEndInTheirFrame = false;

  // Scenes made by a synchronous load inside a frame, switched to at its end; a replacing one
  // keeps its roots asleep until then.
  struct Switch {
    Ref<Scene> scene;
    LoadMode mode;
    std::vector<Ref<SceneObject>> roots;
  };
  std::vector<Switch> switches;
  // Caches that rereadFiles() replaced: objects that outlive a reload (kept across loads) may
  // still hold what they read.
  std::vector<std::shared_ptr<AssetCache>> retired;
};

}  // namespace qv
