#pragma once
// Reads and checks a scene file into its checked form. Safe on a loading thread: it touches only
// the project's files, the registry and the asset cache, never the runtime.
#include <atomic>

#include "platform/scenes/AssetCache.h"

namespace qv {

struct SceneReadResult {
  std::shared_ptr<ParsedScene> scene;  // null when refused
  std::vector<FileError> errors;
};

// "scenes/<name>.json". `progress` (when given) moves from 0 towards 0.85.
SceneReadResult readSceneFile(AssetCache& cache, const std::string& name, int buildIndex,
                              std::atomic<float>* progress = nullptr);
// A scene document already parsed from `path`.
SceneReadResult readSceneJson(AssetCache& cache, const Json& doc, const std::string& name, const std::string& path,
                              int buildIndex, std::atomic<float>* progress = nullptr);

inline std::string scenePath(const std::string& name) { return "scenes/" + name + ".json"; }

}  // namespace qv
