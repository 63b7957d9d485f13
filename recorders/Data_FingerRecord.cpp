/*
 * Registers the finger list with the schema and makes the finger copies that recording and replay
 * use.
 */
#include "recorders/Data_FingerRecord.h"

#include "platform/schema/Schema.h"
#include "recorders/FingerCodec.h"

namespace qv {

void Data_FingerRecord::describe(Schema<Data_FingerRecord>& s) {
  s.field("_recordedFingers", &Data_FingerRecord::_recordedFingers);
}

Finger copyRecordedFields(const Finger& from) {
  Finger f = from;
  // lastPressure is kept, and the copy shares its snapshots list with the source.
  f.pressure = 0;
  return f;
}

}  // namespace qv
