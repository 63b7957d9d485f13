#pragma once
// --record-fingers and --replay-fingers: the finger recorder and replayer of
// the recorders, on an object of their own in the persistent scene (so they
// span scene loads), driven once per frame in the input step right after the
// touch input has been built. A replayed finger thus reaches the game at the
// very moment the live one did: the recording of frame k replays in frame k.
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/runtime/Ref.h"
#include "platform/runtime/Runtime.h"

namespace qv {
class Behaviour_RecordFinger;
class Behaviour_ReplayFinger;
struct Data_FingerRecord;
}  // namespace qv

namespace qv::app {

class FingerTape final : public RuntimeSystem {
 public:
  // Throws std::runtime_error when the replayed file is refused.
  FingerTape(Runtime& runtime, std::optional<std::filesystem::path> recordTo,
             std::optional<std::filesystem::path> replayFrom);
  ~FingerTape() override;
  FingerTape(const FingerTape&) = delete;
  FingerTape& operator=(const FingerTape&) = delete;

  void onInput() override;
  // Writes the recording, when one was asked for; throws std::runtime_error when it cannot.
  void write() const;

 private:
  Runtime& runtime_;
  std::optional<std::filesystem::path> recordTo_;
  std::shared_ptr<Data_FingerRecord> recorded_;
  Ref<Behaviour_RecordFinger> recorder_;
  Ref<Behaviour_ReplayFinger> replayer_;
};

}  // namespace qv::app
