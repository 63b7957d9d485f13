// The debugger through the built program: a release build starts without the panel, and the
// fixture's secret code typed into the secret-code screen opens it, whose "Win Game" wins.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/apps/qorva/RunProgram.h"

namespace qv::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class DebuggerRunner : public ::testing::Test {
 protected:
  // Builds a complete project in the temporary folder by adding the shared resources to a copy of
  // the fixture. `dir` already exists at this point, because members are constructed before the
  // constructor's body runs.
  DebuggerRunner() {
    fs::copy(fs::path(QORVA_FIXTURES) / "debugger", dir.path() / "project", fs::copy_options::recursive);
    fs::copy(fs::path(QORVA_ASSETS) / "resources", dir.path() / "project/resources", fs::copy_options::recursive);
  }

  // Runs the program for the given number of frames and dumps the final scene; an empty script
  // name means no input.
  ProgramResult play(const std::string& frames, const std::string& script) {
    std::vector<std::string> args{"play", dir.file("project"), "--headless", "--frames", frames, "--prefs",
                                  dir.file("prefs.db"), "--dump-scene", dir.file("scene.json")};
    if (!script.empty()) {
      args.push_back("--input");
      args.push_back(dir.file("project/scripts/" + script));
    }
    return runQorvaProgram(args);
  }

  // Reads the dump written by the last play(), so play() must have succeeded first. Only the
  // object list directly under each scene is searched, not children.
  bool hasRoot(const std::string& name) const {
    const json dump = json::parse(readText(dir.file("scene.json")));
    for (const json& s : dump["scenes"])
      for (const json& o : s["objects"])
        if (o["name"] == name) return true;
    return false;
  }

  TempFolder dir;
};

TEST_F(DebuggerRunner, AReleaseBuildStartsWithoutThePanel) {
  auto r = play("30", "");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(hasRoot("QorvaDebugger"));
  // Shows that the game itself did start, so the absent panel is not merely the result of an empty
  // run.
  EXPECT_NE(r.out.find("game: state Pause"), std::string::npos) << r.out;
}

TEST_F(DebuggerRunner, TheSecretCodeOpensTheDebuggerAndItsWinGameWins) {
  auto r = play("40", "secret_code_win.jsonl");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_NE(r.out.find("played: Level (Win at"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("game: state Win"), std::string::npos) << r.out;
  // The same project has no such root without the input script, as the test above shows.
  EXPECT_TRUE(hasRoot("QorvaDebugger"));
}

}  // namespace
}  // namespace qv::testing
