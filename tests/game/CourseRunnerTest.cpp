// The test course played by the built `qorva` program, as a user would run it.
#include <gtest/gtest.h>

#include "tests/apps/qorva/RunProgram.h"

namespace qv::testing {
namespace {

// Runs the qorva program headless on the hammer course with a recorded touch script, checks the
// result it prints, then runs it again and expects an identical scene dump. The tag passed to play
// keeps the preferences and dumps of the two runs apart.
const std::string kProject = QORVA_ASSETS;
const std::string kCourseRun = std::string(QORVA_ASSETS) + "/scripts/touch_course.jsonl";

class CourseRunner : public ::testing::Test {
 protected:
  TempFolder dir;

  ProgramResult play(const std::string& tag, const std::string& frames) {
    // Seed, clock and UTC offset are fixed, and each tag has its own preferences file, so the
    // second run inherits nothing that could change its dump.
    return runQorvaProgram({"play", kProject, "--scene", "HammerTest", "--headless", "--frames", frames, "--seed", "3",
                            "--clock=2026-03-14T15:00:00Z", "--utc-offset=+00:00", "--prefs", dir.file(tag + ".db"),
                            "--input", kCourseRun, "--dump-scene", dir.file(tag + ".json")});
  }
};

TEST_F(CourseRunner, TheScriptedRunWinsAndTwoRunsDumpTheSameScene) {
  auto first = play("a", "1200");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_NE(first.out.find("game: state Win, score 0, coins 2, gems 0\n"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("input: 0 failed, 1 not reached\n"), std::string::npos) << first.out;

  auto second = play("b", "1200");
  ASSERT_EQ(second.status, 0) << second.err;
  std::string a = readText(dir.file("a.json"));
  // Makes sure the dump has real content; two empty files would also compare equal.
  EXPECT_NE(a.find("\"PlayerTouch\""), std::string::npos);
  EXPECT_EQ(a, readText(dir.file("b.json")));
}

}  // namespace
}  // namespace qv::testing
