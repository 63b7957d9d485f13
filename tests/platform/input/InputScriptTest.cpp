/*
 * Checks how script text becomes a list of events and how bad text is refused. Nothing is played
 * here: parse() and load() are called directly, and the tests look at the event fields or at the
 * InputScriptError thrown. Size limits are passed in small so that short inputs can exceed them.
 * Only the last test touches the file system.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/input/InputScript.h"

namespace qv {
namespace {

// Returns the parser's message, or a marker that matches no expected error, so a script that is
// wrongly accepted shows up as a plain mismatch. Exceptions of other types pass through and fail
// the test.
std::string errorOf(const std::string& text) {
  try {
    InputScript::parse(text);
  } catch (const InputScriptError& e) {
    return e.what();
  }
  return "(accepted)";
}

TEST(InputScript, ReadsEveryEventKind) {
  // Besides the event kinds, the text mixes in a comment, a blank line and one CRLF line ending.
  // Frame and time entries also alternate, which is allowed because each is put in order only
  // against its own kind.
  auto script = InputScript::parse(
      "// a comment line and a blank one\n"
      "\n"
      "{\"frame\": 0, \"event\": \"finger_down\", \"id\": 3, \"x\": 10, \"y\": 20.5}\r\n"
      "{\"frame\": 2, \"event\": \"finger_up\", \"id\": 3}\n"
      "{\"time\": 0.5, \"event\": \"key_down\", \"key\": \"Space\"}\n"
      "{\"time\": 1, \"event\": \"pause\", \"value\": true}\n"
      "{\"time\": 1, \"event\": \"clock\", \"set\": \"2026-03-15T08:00:00\"}\n"
      "{\"time\": 2, \"event\": \"clock\", \"advance\": -3600}\n"
      "{\"frame\": 9, \"event\": \"call\", \"object\": \"A/B\", \"component\": \"T\", \"op\": \"Go\", \"arg\": 2.5}\n"
      "{\"frame\": 9, \"event\": \"joystick\", \"object\": \"Canvas/Stick\", \"x\": -0.5, \"y\": 3}\n"
      "{\"frame\": 10, \"event\": \"joystick_release\", \"object\": \"Canvas/Stick\"}\n");
  const auto& e = script.events();
  // Eleven lines give nine events, since the comment and the blank line produce none.
  ASSERT_EQ(e.size(), 9u);
  EXPECT_EQ(e[0].line, 3);
  EXPECT_EQ(e[0].kind, ScriptEventKind::FingerDown);
  EXPECT_EQ(*e[0].frame, 0u);
  EXPECT_EQ(e[0].fingerId, 3);
  EXPECT_FLOAT_EQ(e[0].position->y, 20.5f);
  // A finger_up may leave out x and y. The position then stays empty, which differs from a lift at
  // 0, 0.
  EXPECT_FALSE(e[1].position.has_value());
  EXPECT_EQ(*e[2].time, 0.5);
  EXPECT_EQ(e[2].key, "Space");
  EXPECT_TRUE(e[3].value);
  EXPECT_EQ(e[4].kind, ScriptEventKind::ClockSet);
  // The time has no zone and the parser does not pick one. The kind stays Unspecified, so the
  // player can apply the clock's offset later.
  EXPECT_EQ(e[4].moment.kind, DateKind::Unspecified);
  // A negative advance is accepted here: the clock may be moved back.
  EXPECT_EQ(e[5].advanceSeconds, -3600);
  EXPECT_EQ(e[6].object, "A/B");
  EXPECT_EQ(e[6].component, "T");
  EXPECT_EQ(*e[6].arg, 2.5);
  EXPECT_EQ(e[7].kind, ScriptEventKind::JoystickHold);
  EXPECT_EQ(e[7].object, "Canvas/Stick");
  EXPECT_EQ(e[7].deflection, Vec2(-0.5f, 3));  // as written; the joystick clamps it
  EXPECT_EQ(e[8].kind, ScriptEventKind::JoystickRelease);
}

TEST(InputScript, RefusesBadLinesNamingTheLineAndTheExpectation) {
  const std::string ok = "{\"frame\": 1, \"event\": \"key_down\", \"key\": \"A\"}\n";
  struct Case {
    std::string text, error;
  } cases[] = {
      {"{\"frame\": 1, \"event\": \"key_down\"", "line 1: expected a JSON object ("},
      {ok + "[1, 2]", "line 2: expected a JSON object, got [1,2]"},
      {"{\"frame\": 1e400, \"event\": \"pause\", \"value\": true}", "line 1: expected a JSON object (number overflow"},
      {ok + "\n{\"event\": \"pause\", \"value\": true}", "line 3: expected \"frame\" (a whole number from 0) or \"time\""},
      {"{\"frame\": 1, \"time\": 2, \"event\": \"pause\", \"value\": true}", "line 1: give either \"frame\" or \"time\""},
      {"{\"frame\": -1, \"event\": \"pause\", \"value\": true}", "line 1: expected \"frame\" to be a whole number from 0, got -1"},
      {"{\"frame\": 1.5, \"event\": \"pause\", \"value\": true}", "expected \"frame\" to be a whole number from 0, got 1.5"},
      {"{\"time\": -0.1, \"event\": \"pause\", \"value\": true}", "expected \"time\" to be seconds from 0, got -0.1"},
      {"{\"frame\": 1}", "expected \"event\" to be one of finger_down, finger_move, finger_up, key_down, key_up, pause, "
                         "focus, clock, call, joystick or joystick_release, but it is missing"},
      {"{\"frame\": 1, \"event\": \"jump\"}", "expected \"event\" to be one of finger_down"},
      {"{\"frame\": 1, \"event\": \"finger_down\", \"id\": 0, \"x\": 5}", "expected \"y\" to be screen pixels"},
      {"{\"frame\": 1, \"event\": \"finger_move\", \"id\": \"a\", \"x\": 5, \"y\": 1}", "expected \"id\" to be a finger id"},
      {"{\"frame\": 1, \"event\": \"finger_down\", \"id\": 0, \"x\": 1e7, \"y\": 1}", "expected \"x\" to be screen pixels (a number within ±1000000), got 10000000.0"},
      {"{\"frame\": 1, \"event\": \"key_up\", \"key\": \"\"}", "expected \"key\" to be a key name, got \"\""},
      {"{\"frame\": 1, \"event\": \"pause\", \"value\": 1}", "expected \"value\" to be true or false, got 1"},
      {"{\"frame\": 1, \"event\": \"focus\", \"value\": true, \"extra\": 1}", "line 1: unknown field \"extra\" for a focus event"},
      {"{\"frame\": 1, \"event\": \"clock\"}", "a clock event needs either \"advance\" (seconds) or \"set\""},
      {"{\"frame\": 1, \"event\": \"clock\", \"advance\": 1, \"set\": \"2026-01-01T00:00:00Z\"}", "needs either"},
      {"{\"frame\": 1, \"event\": \"clock\", \"set\": \"yesterday\"}", "expected \"set\" to be an ISO 8601 time"},
      {"{\"frame\": 1, \"event\": \"call\", \"op\": \"Go\"}", "expected \"object\" to be the path of a scene object"},
      {"{\"frame\": 1, \"event\": \"call\", \"object\": \"A\"}", "expected \"op\" to be an operation name"},
      {"{\"frame\": 1, \"event\": \"call\", \"object\": \"A\", \"op\": \"Go\", \"arg\": [1]}", "expected \"arg\" to be a boolean, a number or a string, got [1]"},
      {"{\"frame\": 1, \"event\": \"joystick\", \"x\": 1, \"y\": 0}", "expected \"object\" to be the path of the joystick's object"},
      {"{\"frame\": 1, \"event\": \"joystick\", \"object\": \"S\", \"x\": \"left\", \"y\": 0}", "expected \"x\" to be a deflection from -1 to 1"},
      {"{\"frame\": 1, \"event\": \"joystick_release\", \"object\": \"S\", \"x\": 0}", "unknown field \"x\" for a joystick_release event"},
      {"{\"frame\": 1, \"frame\": 2, \"event\": \"pause\", \"value\": true}", "line 1: \"frame\" is given twice"},
      {ok + "{\"frame\": 0, \"event\": \"key_up\", \"key\": \"A\"}", "line 2: frame 0 comes after frame 1 on line 1; list events in order"},
      {"{\"time\": 2, \"event\": \"pause\", \"value\": true}\n" + ok + "{\"time\": 1.5, \"event\": \"pause\", \"value\": false}",
       "line 3: time 1.5 comes after time 2 on line 1"},
  };
  for (const auto& c : cases) {
    std::string got = errorOf(c.text);
    // Prints the script and the full message, because the loop gives no other hint of which case
    // failed.
    EXPECT_NE(got.find(c.error), std::string::npos) << "script: " << c.text << "\nerror: " << got;
  }
}

TEST(InputScript, CapsTheFileAndTheLine) {
  InputScriptLimits limits{.maxFileBytes = 200, .maxLineBytes = 60};
  // 42 bytes before the key, 40 for the key and 2 to close make 84: over the line limit of 60, but
  // well under the file limit of 200, so only the line limit can refuse it.
  std::string longLine = "{\"frame\": 1, \"event\": \"key_down\", \"key\": \"" + std::string(40, 'k') + "\"}";
  try {
    InputScript::parse("\n" + longLine, limits);
    FAIL() << "a long line was accepted";
  } catch (const InputScriptError& e) {
    // The leading newline makes the long line the second one.
    EXPECT_EQ(e.line(), 2);
    EXPECT_STREQ(e.what(), "line 2: the line is longer than 60 bytes");
  }
  // Every line here is empty, so the line limit cannot be the cause. At 201 bytes the text is one
  // over the file limit.
  EXPECT_THROW(InputScript::parse(std::string(201, '\n'), limits), InputScriptError);
}

TEST(InputScript, LoadsAFileAndRefusesAMissingOrOversizedOne) {
  // The process id keeps test processes running at the same time out of each other's directory.
  auto dir = std::filesystem::temp_directory_path() / ("qv_input_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto path = (dir / "input.jsonl").string();
  // The stream is a temporary that is destroyed at the end of this statement, which flushes and
  // closes the file before it is loaded below.
  std::ofstream(path) << "{\"frame\": 4, \"event\": \"focus\", \"value\": false}\n";
  EXPECT_EQ(InputScript::load(path).events().size(), 1u);
  EXPECT_THROW(InputScript::load(path, {.maxFileBytes = 10}), InputScriptError);
  // A file that cannot be opened gives the same exception type as bad content, so callers need one
  // handler.
  EXPECT_THROW(InputScript::load((dir / "missing.jsonl").string()), InputScriptError);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qv
