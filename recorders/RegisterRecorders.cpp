/*
 * Enters the recorders' record, data asset and component types in the schema registry, each under
 * a text name equal to its type name.
 */
#include "recorders/RegisterRecorders.h"

#include "platform/schema/Schema.h"
#include "recorders/Behaviour_GhostFingerEventTest.h"
#include "recorders/Behaviour_RecordFinger.h"
#include "recorders/Behaviour_ReplayFinger.h"
#include "recorders/Behaviour_TransformPlayback.h"
#include "recorders/Behaviour_TransformRecorder.h"
#include "recorders/Data_FingerRecord.h"
#include "recorders/Data_TransformRecord.h"

namespace qv {

void registerRecordersComponents(Registry& registry) {
  registry.record<TransformData>("TransformData");
  registry.data<Data_TransformRecord>("Data_TransformRecord");
  // The name must stay the same as the "type" that fingerRecordJson writes and
  // readFingerRecordFile demands, or a saved recording no longer matches the data asset of this
  // name.
  registry.data<Data_FingerRecord>("Data_FingerRecord");
  registry.component<Behaviour_TransformRecorder>("Behaviour_TransformRecorder");
  registry.component<Behaviour_TransformPlayback>("Behaviour_TransformPlayback");
  registry.component<Behaviour_RecordFinger>("Behaviour_RecordFinger");
  registry.component<Behaviour_ReplayFinger>("Behaviour_ReplayFinger");
  registry.component<Behaviour_GhostFingerEventTest>("Behaviour_GhostFingerEventTest");
}

}  // namespace qv
