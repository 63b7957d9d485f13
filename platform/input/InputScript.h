#pragma once
// A scripted input file: JSON lines, each naming when ("frame" counted from 0,
// or "time" in seconds of the run) and one event. Parsing is strict: the first
// bad line is refused with its number and what was expected, so a script
// never half-runs. See docs/input-script.md.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Math.h"

namespace qv {

enum class ScriptEventKind {
  FingerDown, FingerMove, FingerUp, KeyDown, KeyUp, Pause, Focus, ClockAdvance, ClockSet, Call, JoystickHold, JoystickRelease
};

struct ScriptEvent {
  int line = 0;  // 1-based line in the file
  std::optional<uint64_t> frame;  // exactly one of frame and time is set
  std::optional<double> time;
  ScriptEventKind kind = ScriptEventKind::KeyDown;

  int fingerId = 0;
  std::optional<Vec2> position;  // fingers; optional only for finger_up
  std::string key;               // keys
  bool value = false;            // pause, focus
  double advanceSeconds = 0;     // clock advance
  DateTime moment;               // clock set; Unspecified means local time
  std::string object, component, op;  // call (component may be empty); joystick: object only
  Vec2 deflection;                    // joystick, as written (the joystick clamps it)
  std::optional<nlohmann::json> arg;  // call: a boolean, number or string
};

struct InputScriptLimits {
  size_t maxFileBytes = 4 * 1024 * 1024;
  size_t maxLineBytes = 4096;
};

// "line 7: expected ..." (the file name is added by whoever names the file).
class InputScriptError : public std::runtime_error {
 public:
  InputScriptError(int line, const std::string& message);
  int line() const { return line_; }

 private:
  int line_;
};

class InputScript {
 public:
  // Both throw InputScriptError (line 0 for problems with the file as a whole).
  static InputScript parse(std::string_view text, const InputScriptLimits& limits = {});
  static InputScript load(const std::string& path, const InputScriptLimits& limits = {});

  // In file order; frame lines are in order among themselves, and so are time lines.
  const std::vector<ScriptEvent>& events() const { return events_; }

 private:
  std::vector<ScriptEvent> events_;
};

}  // namespace qv
