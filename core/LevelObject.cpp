/*
 * Registers a level entry's two fields with the schema under the names given here.
 */
#include "core/LevelObject.h"

#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"

namespace qv {

void LevelObject::describe(Schema<LevelObject>& s) {
  s.field("levelSceneObject", &LevelObject::levelSceneObject).field("isTutorial", &LevelObject::isTutorial);
}

}  // namespace qv
