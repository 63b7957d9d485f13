/*
 * Names a sequence's fields for the schema; Manager_Scene lists its sequences as a field too.
 */
#include "core/SceneSequence.h"

#include "platform/schema/Schema.h"

namespace qv {

void SceneSequence::describe(Schema<SceneSequence>& s) {
  s.field("_sequenceName", &SceneSequence::_sequenceName)
      .field("isTutorial", &SceneSequence::isTutorial)
      .field("sceneNames", &SceneSequence::sceneNames);
}

}  // namespace qv
