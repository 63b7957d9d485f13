#include "core/Extension_Transform.h"

#include <cmath>

#include "platform/render/Camera.h"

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

bool Extension_Transform::IsOutOfCamera(const Transform& myTransform, const Camera& _camera) {
  Vec3 v = _camera.worldToViewport(myTransform.position());
  return std::fabs(v.x) > 1 || std::fabs(v.y) > 1;
}

}  // namespace qv
