/*
 * Lists the four fields of a level requirement table for the schema, under the same names as the
 * members.
 */
#include "progression/Data_LevelProgressList.h"

#include "platform/schema/Schema.h"

namespace qv {

void Data_LevelProgressList::describe(Schema<Data_LevelProgressList>& s) {
  s.field("id", &Data_LevelProgressList::id)
      .field("autoType", &Data_LevelProgressList::autoType)
      .field("levelCap", &Data_LevelProgressList::levelCap)
      .field("progressList", &Data_LevelProgressList::progressList);
}

}  // namespace qv
