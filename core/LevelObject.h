#pragma once
// One level of a scene that holds all its levels: the object switched on while it is played.
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class SceneObject;

struct LevelObject {
  Ref<SceneObject> levelSceneObject;
  bool isTutorial = false;

  static void describe(Schema<LevelObject>& s);
};

}  // namespace qv
