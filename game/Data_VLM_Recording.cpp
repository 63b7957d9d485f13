/*
 * Names the three sample lists for the schema, so a recording can be handled as data.
 */
#include "game/Data_VLM_Recording.h"

#include "platform/schema/Schema.h"

namespace qv {

void Data_VLM_Recording::describe(Schema<Data_VLM_Recording>& s) {
  s.field("position", &Data_VLM_Recording::position)
      .field("scale", &Data_VLM_Recording::scale)
      .field("rotation", &Data_VLM_Recording::rotation);
}

}  // namespace qv
