#include "core/Extension_Transform.h"

#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace qv {

void Extension_Transform::DestroyChildren(Transform& myTransform) {
  // Immediate destruction detaches each child, and a child's onDestroy may
  // destroy a sibling: walk weak references taken beforehand.
  std::vector<Ref<SceneObject>> children;
  for (Transform* child : myTransform.children()) children.emplace_back(&child->object());
  Runtime& rt = myTransform.object().runtime();
  for (const Ref<SceneObject>& child : children)
    if (child) rt.destroy(*child);
}

}  // namespace qv
