#pragma once
// Finds an object of a `--dump-scene` document by its path of names
// ("Game/Hud/WinPanel"): in the active scene, or in any scene when asked.
#include <string>

#include <nlohmann/json.hpp>

namespace qv::testing {

inline const nlohmann::json* objectInScene(const nlohmann::json& scene, const std::string& path) {
  const nlohmann::json* objects = &scene["objects"];
  const nlohmann::json* found = nullptr;
  for (size_t start = 0; start <= path.size();) {
    const size_t end = std::min(path.find('/', start), path.size());
    found = nullptr;
    for (const nlohmann::json& o : *objects)
      if (o["name"] == path.substr(start, end - start)) found = &o;
    if (!found) return nullptr;
    objects = &(*found)["children"];
    start = end + 1;
  }
  return found;
}

inline const nlohmann::json* objectInDump(const nlohmann::json& dump, const std::string& path,
                                          bool activeSceneOnly = true) {
  for (const nlohmann::json& s : dump["scenes"]) {
    if (activeSceneOnly && !s["active"].get<bool>()) continue;
    if (const nlohmann::json* o = objectInScene(s, path)) return o;
  }
  return nullptr;
}

}  // namespace qv::testing
