/*
 * Parses one line of an input script into a ScriptEvent, or throws InputScriptError with the line
 * number. parseObject() checks the JSON, then Fields hands out typed, range-checked values while
 * noting which names were read. parseScriptLine() reads the frame or time first, then the event's
 * name and the fields that name calls for, and last refuses what was left unread.
 */
#include "platform/input/ScriptLine.h"

#include <charconv>
#include <cmath>
#include <set>
#include <vector>

namespace qv {
namespace {

using Json = nlohmann::json;

// Also bounds joystick deflections. The messages in readPosition() and readJoystick() spell it out
// as 1000000, so the three must change together.
constexpr double kMaxPixels = 1e6;
constexpr double kMaxTime = 1e9;
constexpr double kMaxClockSeconds = 3.2e11;  // the whole calendar range
constexpr size_t kMaxKey = 64;
constexpr size_t kMaxName = 1024;

// Quoted in error messages only; it has to list the same names that readEvent() compares against.
const char* const kEventNames =
    "finger_down, finger_move, finger_up, key_down, key_up, pause, focus, clock, call, joystick or joystick_release";

std::string shown(const Json& v) {
  std::string s = v.dump();
  // Text of up to 40 bytes is shown whole; longer text becomes 37 bytes plus three dots, 40 again.
  return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

// nlohmann keeps the last of two equal keys silently; a script line with a
// repeated key is almost surely a typo, so it is refused.
Json parseObject(std::string_view line, int lineNumber) {
  // One set of keys for each object still open, so a key may recur at another depth: {"a":{"a":1}}
  // passes, while {"a":1,"a":2} is refused.
  std::vector<std::set<std::string>> open;
  std::string repeated;
  auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) open.emplace_back();
    if (event == Json::parse_event_t::object_end && !open.empty()) open.pop_back();
    // insert() reports false for a key already in the innermost object. Only the first repeat is
    // kept for the message.
    if (event == Json::parse_event_t::key && !open.empty() && !open.back().insert(parsed.get<std::string>()).second &&
        repeated.empty())
      repeated = parsed.get<std::string>();
    // Returning true keeps the parsed element; false would make the parser discard it.
    return true;
  };
  // The reader stops at a NUL as if the line ended there, so text after one would go unseen.
  if (size_t nul = line.find('\0'); nul != std::string_view::npos)
    throw InputScriptError(lineNumber, "a NUL byte at column " + std::to_string(nul + 1) + "; a line cannot hold one");
  Json value;
  try {
    value = Json::parse(line.begin(), line.end(), watch);
  } catch (const Json::exception& e) {  // parse errors, and numbers too large for a double
    std::string detail = e.what();
    // The library's messages start with an exception id in brackets, which says nothing to a
    // script's writer, so the text up to "] " is dropped.
    if (size_t cut = detail.find("] "); cut != std::string::npos) detail = detail.substr(cut + 2);
    throw InputScriptError(lineNumber, "expected a JSON object (" + detail + ")");
  }
  if (!value.is_object()) throw InputScriptError(lineNumber, "expected a JSON object, got " + shown(value));
  if (!repeated.empty()) throw InputScriptError(lineNumber, "\"" + repeated + "\" is given twice");
  return value;
}

// Reads the fields of one line and remembers which were used, so that any
// other field can be refused by name.
class Fields {
 public:
  // Keeps a reference, so the JSON object must outlive this reader; parseScriptLine() holds both
  // as locals, the object first.
  Fields(const Json& object, int line) : object_(object), line_(line) {}

  const Json* find(const std::string& name) {
    auto it = object_.find(name);
    if (it == object_.end()) return nullptr;
    // Looking a field up is what marks it as known to the event; one that is looked up by nobody
    // ends in refuseOthers().
    used_.insert(name);
    return &*it;
  }
  // Does not mark the field as used, so testing for a name alone does not make it acceptable.
  bool has(const std::string& name) const { return object_.contains(name); }

  [[noreturn]] void fail(const std::string& message) const { throw InputScriptError(line_, message); }
  [[noreturn]] void expected(const std::string& name, const std::string& what, const Json* got) const {
    fail("expected \"" + name + "\" to be " + what + (got ? ", got " + shown(*got) : ", but it is missing"));
  }

  double number(const std::string& name, double min, double max, const std::string& what) {
    const Json* v = find(name);
    // expected() does not return, so past this line v is set and in range. The range test is
    // written as a negation so that a NaN would fail it too.
    if (!v || !v->is_number() || !(v->get<double>() >= min && v->get<double>() <= max)) expected(name, what, v);
    return v->get<double>();
  }
  uint64_t whole(const std::string& name, uint64_t max, const std::string& what) {
    const Json* v = find(name);
    // The library stores whole numbers from 0 up as unsigned, so -1 and 2.0 are both refused here.
    if (!v || !v->is_number_unsigned() || v->get<uint64_t>() > max) expected(name, what, v);
    return v->get<uint64_t>();
  }
  std::string text(const std::string& name, size_t maxBytes, const std::string& what) {
    const Json* v = find(name);
    // The limit counts bytes, not characters, and an empty string is refused like a missing one.
    if (!v || !v->is_string() || v->get_ref<const std::string&>().empty() ||
        v->get_ref<const std::string&>().size() > maxBytes)
      expected(name, what, v);
    return v->get<std::string>();
  }
  bool flag(const std::string& name) {
    const Json* v = find(name);
    if (!v || !v->is_boolean()) expected(name, "true or false", v);
    return v->get<bool>();
  }

  // Must run after all the reads, since a field not yet looked up would be reported as unknown.
  void refuseOthers(const std::string& event) const {
    for (auto& [key, value] : object_.items())
      if (!used_.contains(key)) fail("unknown field \"" + key + "\" for a " + event + " event");
  }

 private:
  const Json& object_;
  int line_;
  std::set<std::string> used_;
};

void readWhen(Fields& f, ScriptEvent& e) {
  bool byFrame = f.has("frame"), byTime = f.has("time");
  if (byFrame && byTime) f.fail("give either \"frame\" or \"time\", not both");
  if (!byFrame && !byTime) f.fail("expected \"frame\" (a whole number from 0) or \"time\" (seconds from 0)");
  // The maximum is that of the type, so only the kind of number is restricted.
  if (byFrame) e.frame = f.whole("frame", UINT64_MAX, "a whole number from 0");
  if (byTime) e.time = f.number("time", 0, kMaxTime, "seconds from 0");
}

Vec2 readPosition(Fields& f) {
  const std::string pixels = "screen pixels (a number within ±1000000)";
  float x = float(f.number("x", -kMaxPixels, kMaxPixels, pixels));
  float y = float(f.number("y", -kMaxPixels, kMaxPixels, pixels));
  return {x, y};
}

void readFinger(Fields& f, ScriptEvent& e, bool positionOptional) {
  // The bound makes the cast to int lossless.
  e.fingerId = int(f.whole("id", INT32_MAX, "a finger id (a whole number from 0)"));
  // With neither coordinate the position stays unset and the finger lifts where it was last. With
  // just one, readPosition() reports the other as missing.
  if (positionOptional && !f.has("x") && !f.has("y")) return;
  e.position = readPosition(f);
}

void readClock(Fields& f, ScriptEvent& e) {
  bool advance = f.has("advance"), set = f.has("set");
  // Equal flags mean both fields were given or neither was, and both cases are refused.
  if (advance == set) f.fail("a clock event needs either \"advance\" (seconds) or \"set\" (an ISO 8601 time)");
  if (advance) {
    e.kind = ScriptEventKind::ClockAdvance;
    // Negative seconds are within the range accepted here.
    e.advanceSeconds = f.number("advance", -kMaxClockSeconds, kMaxClockSeconds, "seconds (a number)");
    return;
  }
  e.kind = ScriptEventKind::ClockSet;
  std::string text = f.text("set", 64, "an ISO 8601 time such as \"2026-03-14T15:00:00Z\"");
  auto moment = DateTime::parseIso8601(text);
  // The text was a string of fitting length but not a time, so the field is fetched again to quote
  // it in the message.
  if (!moment) f.expected("set", "an ISO 8601 time such as \"2026-03-14T15:00:00Z\"", f.find("set"));
  e.moment = *moment;
}

void readCall(Fields& f, ScriptEvent& e) {
  e.object = f.text("object", kMaxName, "the path of a scene object, such as \"Canvas/Panel\"");
  // Left out, the component stays empty, which callScriptOperation() takes as a search through all
  // the object's components.
  if (f.has("component")) e.component = f.text("component", kMaxName, "a component type name");
  e.op = f.text("op", kMaxName, "an operation name");
  if (const Json* arg = f.find("arg")) {
    // An explicit null is refused as well: a call without an argument leaves the field out.
    if (!arg->is_boolean() && !arg->is_number() && !arg->is_string())
      f.expected("arg", "a boolean, a number or a string", arg);
    e.arg = *arg;
  }
}

void readJoystick(Fields& f, ScriptEvent& e, bool withDeflection) {
  e.object = f.text("object", kMaxName, "the path of the joystick's object, such as \"Canvas/Joystick\"");
  // A release reads no deflection, so an "x" or "y" on it is later refused as an unknown field.
  if (!withDeflection) return;
  const std::string deflection = "a deflection from -1 to 1 (larger values are clamped; a number within ±1000000)";
  e.deflection = {float(f.number("x", -kMaxPixels, kMaxPixels, deflection)),
                  float(f.number("y", -kMaxPixels, kMaxPixels, deflection))};
}

void readEvent(Fields& f, ScriptEvent& e, const std::string& name) {
  using K = ScriptEventKind;
  // The comma operator sets the kind and then reads the fields in one branch. "clock" is the
  // exception: readClock() picks between two kinds itself.
  if (name == "finger_down") e.kind = K::FingerDown, readFinger(f, e, false);
  else if (name == "finger_move") e.kind = K::FingerMove, readFinger(f, e, false);
  else if (name == "finger_up") e.kind = K::FingerUp, readFinger(f, e, true);
  else if (name == "key_down") e.kind = K::KeyDown, e.key = f.text("key", kMaxKey, "a key name");
  else if (name == "key_up") e.kind = K::KeyUp, e.key = f.text("key", kMaxKey, "a key name");
  else if (name == "pause") e.kind = K::Pause, e.value = f.flag("value");
  else if (name == "focus") e.kind = K::Focus, e.value = f.flag("value");
  else if (name == "clock") readClock(f, e);
  else if (name == "call") e.kind = K::Call, readCall(f, e);
  else if (name == "joystick") e.kind = K::JoystickHold, readJoystick(f, e, true);
  else if (name == "joystick_release") e.kind = K::JoystickRelease, readJoystick(f, e, false);
  else f.expected("event", std::string("one of ") + kEventNames, f.find("event"));
}

}  // namespace

std::string formatNumber(double value) {
  char buffer[32];
  // Gives the shortest text that reads back as the same double, 0.1 as "0.1", which needs at most
  // 24 characters. to_chars writes no terminating NUL, so the end comes from result.ptr.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

ScriptEvent parseScriptLine(std::string_view line, int lineNumber) {
  Json object = parseObject(line, lineNumber);
  Fields fields(object, lineNumber);
  ScriptEvent event;
  event.line = lineNumber;
  // Checked before the event's name, so a line wrong in both reports its frame or time first.
  readWhen(fields, event);
  const Json* name = fields.find("event");
  // Past this check `name` points to a string inside `object`, which is not changed afterwards, so
  // it can be read twice below.
  if (!name || !name->is_string()) fields.expected("event", std::string("one of ") + kEventNames, name);
  readEvent(fields, event, name->get<std::string>());
  fields.refuseOthers(name->get<std::string>());
  return event;
}

}  // namespace qv
