#pragma once
// Plays an input script into the frame's input step: finger and key events go
// to the input state, the others act on the runtime (application pause and
// focus, the manual clock, operations called by name). An event that cannot be
// carried out is logged at error level and kept in failures(), so a run that
// did not do what its script says can report it.
#include <string>
#include <vector>

#include "platform/input/InputScript.h"
#include "platform/input/InputState.h"

namespace qv {

class InputScriptPlayer final : public InputSource {
 public:
  // `fileName` prefixes failure messages. Frame 0 and time 0 are the first frame polled.
  InputScriptPlayer(Runtime& runtime, InputScript script, std::string fileName);

  void poll(InputState& input) override;

  const std::vector<std::string>& failures() const { return failures_; }
  // Events not yet played (the run ended before their frame or time).
  size_t pending() const;

 private:
  void play(const ScriptEvent& event, InputState& input);
  void playClock(const ScriptEvent& event);
  void fail(const ScriptEvent& event, const std::string& message);

  Runtime& runtime_;
  InputScript script_;
  std::string fileName_;
  std::vector<const ScriptEvent*> byFrame_, byTime_;
  std::vector<const ScriptEvent*> due_;  // this poll's events, kept for its buffer
  size_t nextFrame_ = 0, nextTime_ = 0;
  uint64_t frame_ = 0;       // index of the frame being polled
  double origin_ = 0;       // the runtime's real time when the player was made: time 0
  double frameStart_ = 0;    // real seconds at the start of that frame
  double lastRealTime_ = 0;  // the runtime's real time at the previous poll
  std::vector<std::string> failures_;
};

}  // namespace qv
