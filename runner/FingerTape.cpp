/*
 * Records and replays fingers through components on one object in the persistent scene. The
 * constructor sets up the components asked for and joins the runtime's systems, and onInput then
 * drives them. Recorder and tape share one Data_FingerRecord, so write can save what the component
 * has gathered.
 */
#include "runner/FingerTape.h"

#include "platform/app/GameDataFolder.h"
#include "platform/runtime/SceneObject.h"
#include "recorders/Behaviour_RecordFinger.h"
#include "recorders/Behaviour_ReplayFinger.h"
#include "recorders/Data_FingerRecord.h"
#include "recorders/FingerRecordFile.h"

namespace qv::app {

FingerTape::FingerTape(Runtime& runtime, std::optional<std::filesystem::path> recordTo,
                       std::optional<std::filesystem::path> replayFrom)
    : runtime_(runtime), recordTo_(std::move(recordTo)) {
  std::shared_ptr<Data_FingerRecord> replayed;
  // The file is read before the scene is touched, so a refused recording throws without leaving a
  // FingerTape object behind.
  if (replayFrom) replayed = std::make_shared<Data_FingerRecord>(readFingerRecordFile(*replayFrom));
  SceneObject& tape = runtime.persistentScene().createObject("FingerTape");
  if (replayed) {
    auto& replayer = tape.addComponent<Behaviour_ReplayFinger>();
    replayer._fingers = replayed;
    replayer_ = &replayer;
  }
  if (recordTo_) {
    recorded_ = std::make_shared<Data_FingerRecord>();
    auto& recorder = tape.addComponent<Behaviour_RecordFinger>();
    recorder._fingers = recorded_;
    recorder_ = &recorder;
  }
  // Registration comes last: if an earlier step throws, the destructor does not run, and the
  // runtime would keep a pointer to a tape that was never finished.
  runtime.addSystem(*this);
}

FingerTape::~FingerTape() { runtime_.removeSystem(*this); }

// The replay goes first, so a run that replays and records at once records what it replayed.
void FingerTape::onInput() {
  // Both references are looked up on each call, and one that yields null, as when that mode was
  // not asked for, is passed over.
  if (Behaviour_ReplayFinger* replayer = replayer_.get()) replayer->ReplayFinger();
  if (Behaviour_RecordFinger* recorder = recorder_.get()) recorder->RecordFinger();
}

void FingerTape::write() const {
  if (recordTo_ && recorded_) writeFileAtomically(*recordTo_, fingerRecordJson(*recorded_));
}

}  // namespace qv::app
