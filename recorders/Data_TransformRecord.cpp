/*
 * Registers the track lists with the schema and adds empty tracks to a record.
 */
#include "recorders/Data_TransformRecord.h"

#include "platform/schema/Schema.h"

namespace qv {

void TransformData::describe(Schema<TransformData>& s) {
  s.field("position", &TransformData::position)
      .field("scale", &TransformData::scale)
      .field("rotation", &TransformData::rotation);
}

void Data_TransformRecord::AddTransform(int qtt) {
  // Zero and negative counts change nothing, so callers may pass a plain difference. Existing
  // tracks keep their samples.
  if (qtt > 0) transforms.resize(transforms.size() + size_t(qtt));
}

void Data_TransformRecord::describe(Schema<Data_TransformRecord>& s) {
  s.field("transforms", &Data_TransformRecord::transforms);
}

}  // namespace qv
