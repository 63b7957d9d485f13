/*
 * Turns a parsed template into live objects: build() makes the copy asleep and destroys it again
 * if any error was collected, and both instantiate() overloads wake what build() returns.
 */
#include "platform/scenes/FileContext.h"
#include "platform/scenes/SceneBuilder.h"

namespace qv {

SceneObject& ObjectTemplate::build(Scene& scene, Transform* parent) const {
  std::vector<FileError> errors;
  SceneObject& root = buildTemplateTree(*this, scene, parent, errors);
  if (!errors.empty()) {
    scene.runtime().destroy(root);
    throw FileRefused(uniqueErrors(std::move(errors)));
  }
  return root;
}

SceneObject& ObjectTemplate::instantiate(Scene& scene, Transform* parent) const {
  SceneObject& root = build(scene, parent);
  wakeRoots(scene.runtime(), {Ref<SceneObject>(&root)});
  return root;
}

SceneObject& ObjectTemplate::instantiate(Scene& scene, Vec3 position, Quat rotation, Transform* parent) const {
  SceneObject& root = build(scene, parent);
  // Placed while the copy is still asleep, so its components wake with this position already set.
  root.transform().setPositionAndRotation(position, rotation);
  wakeRoots(scene.runtime(), {Ref<SceneObject>(&root)});
  return root;
}

}  // namespace qv
