/*
 * Builds the list by recursion, adding each child before its own descendants; an inactive child is
 * left out with its whole subtree, while the target itself is listed without an activity check.
 */
#include "recorders/RecordedObjects.h"

#include "platform/runtime/SceneObject.h"

namespace qv {
namespace {

void addActiveDescendants(Transform& t, std::vector<Ref<Transform>>& out) {
  for (Transform* child : t.children()) {
    if (!child->object().activeInHierarchy()) continue;
    out.emplace_back(child);
    addActiveDescendants(*child, out);
  }
}

}  // namespace

std::vector<Ref<Transform>> recordedObjects(Transform* target, bool allChildren) {
  std::vector<Ref<Transform>> out;
  if (!target) return out;
  out.emplace_back(target);
  if (allChildren) addActiveDescendants(*target, out);
  return out;
}

}  // namespace qv
