/*
 * Looks up layers, tags and scenes by exact, case-sensitive linear search.
 */
#include "platform/runtime/Project.h"

#include <algorithm>

namespace qv {

int ProjectSettings::layerIndex(std::string_view name) const {
  // Unnamed layers are stored as empty strings, so an empty name would otherwise match index 3 by
  // default.
  if (name.empty()) return -1;
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == name) return int(i);
  return -1;
}

bool ProjectSettings::hasTag(std::string_view tag) const {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

int ProjectSettings::buildIndexOf(std::string_view sceneName) const {
  for (size_t i = 0; i < buildScenes.size(); ++i)
    if (buildScenes[i] == sceneName) return int(i);
  return -1;
}

}  // namespace qv
