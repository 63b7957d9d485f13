// The ghost of the best run, played by the built `qorva` program: a win keeps
// the run in the data folder, only a faster win replaces it, the next attempt
// shows it translucent from the start of play, and a damaged file costs the
// ghost and nothing else.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "game/VLM_GhostStore.h"
#include "tests/apps/qorva/RunProgram.h"
#include "tests/game/DumpPath.h"

namespace qv::testing {
namespace {

using nlohmann::json;

const std::string kLevel1Win = std::string(QORVA_ASSETS) + "/scripts/level1_win.jsonl";

class Ghost : public ::testing::Test {
 protected:
  TempFolder dir;

  std::filesystem::path ghost() const { return dir.path() / "ghosts" / "Level1.json"; }

  ProgramResult play(const std::string& script, int frames) {
    return runQorvaProgram({"play", QORVA_ASSETS, "--scene", "Level1", "--headless", "--frames", std::to_string(frames),
                            "--seed", "3", "--prefs", dir.file("prefs.db"), "--input", script, "--log",
                            dir.file("log.jsonl"), "--dump-scene", dir.file("scene.json")});
  }

  // Level 1 as it stands (the joystick rig, untouched), ended by a call in `frame`.
  ProgramResult endAt(const char* op, int frame) {
    writeText(dir.file("end.jsonl"), "{\"frame\": " + std::to_string(frame) +
                                         ", \"event\": \"call\", \"object\": \"Game/GameManager\", \"op\": \"" + op + "\"}\n");
    return play(dir.file("end.jsonl"), frame + 5);
  }

  int keptSteps() const { return json::parse(readText(ghost().string()))["steps"].get<int>(); }

  std::vector<json> log(const std::string& level) const {
    std::vector<json> out;
    std::istringstream in(readText(dir.file("log.jsonl")));
    for (std::string line; std::getline(in, line);)
      if (json e = json::parse(line); e["level"] == level) out.push_back(e);
    return out;
  }

  json object(const std::string& path) const {
    const json dump = json::parse(readText(dir.file("scene.json")));
    const json* o = objectInDump(dump, path);
    return o ? *o : json();
  }
};

TEST_F(Ghost, OnlyAFasterWinReplacesTheKeptRun) {
  ASSERT_EQ(endAt("WinGame", 600).status, 0);
  ASSERT_TRUE(std::filesystem::exists(ghost()));  // beside the prefs store by default
  const int first = keptSteps();
  // Play starts in frame 0 and the physics steps 50 times a second.
  EXPECT_NEAR(first, 600 * 50 / 60, 2);
  auto kept = log("info");
  ASSERT_FALSE(kept.empty());
  EXPECT_NE(kept.back()["text"].get<std::string>().find("Ghost: a new best run of Level1 (10.0"), std::string::npos) << kept.back();

  const std::string before = readText(ghost().string());
  ASSERT_EQ(endAt("WinGame", 900).status, 0);  // slower
  EXPECT_EQ(readText(ghost().string()), before);
  ASSERT_EQ(endAt("LoseGame", 200).status, 0);  // a loss, however early
  EXPECT_EQ(readText(ghost().string()), before);

  ASSERT_EQ(endAt("WinGame", 420).status, 0);  // faster
  EXPECT_LT(keptSteps(), first);
  EXPECT_NEAR(keptSteps(), 420 * 50 / 60, 2);
}

TEST_F(Ghost, TheNextAttemptRetracesTheBestRunBehindThePlayer) {
  auto first = play(kLevel1Win, 940);
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_NE(first.out.find("Level1 (Win at"), std::string::npos) << first.out;
  ASSERT_TRUE(std::filesystem::exists(ghost()));
  EXPECT_FALSE(object("Game/Ghost/Look")["activeSelf"].get<bool>());  // no ghost on the first attempt

  // The same input again: the player retraces the kept run exactly, the ghost beside it.
  ASSERT_EQ(play(kLevel1Win, 400).status, 0);
  const json look = object("Game/Ghost/Look");
  ASSERT_TRUE(look["activeSelf"].get<bool>()) << look;
  const json ghostBody = object("Game/Ghost/Look/Body")["world"]["position"];
  const json body = object("PlayerTouch/Body")["world"]["position"];
  ASSERT_GT(body[0].get<double>(), 3) << body;  // well on the way
  EXPECT_NEAR(ghostBody[0].get<double>(), body[0].get<double>(), 0.15) << ghostBody << body;
  EXPECT_NEAR(ghostBody[1].get<double>(), body[1].get<double>(), 0.15) << ghostBody << body;
  EXPECT_NEAR(ghostBody[2].get<double>(), 0.8, 1e-3);
  EXPECT_TRUE(log("warning").empty());

  // The ghost leaves once its run is over.
  ASSERT_EQ(play(kLevel1Win, 1000).status, 0);
  EXPECT_FALSE(object("Game/Ghost/Look")["activeSelf"].get<bool>());
}

TEST_F(Ghost, ADamagedFileIsRefusedAndTheLevelPlaysOnWithoutAGhost) {
  std::filesystem::create_directories(ghost().parent_path());
  writeText(ghost().string(), "{\"format\": \"qorva hammer ghost\", \"version\": 1, \"level\": \"Lev");
  auto r = endAt("WinGame", 300);
  ASSERT_EQ(r.status, 0) << r.err;
  auto warnings = log("warning");
  ASSERT_EQ(warnings.size(), 1u);
  const std::string text = warnings[0]["text"];
  EXPECT_NE(text.find("Ghost: " + ghost().string() + " is refused (not valid JSON"), std::string::npos) << text;
  EXPECT_NE(text.find("Level1 plays without a ghost"), std::string::npos) << text;
  EXPECT_FALSE(object("Game/Ghost/Look")["activeSelf"].get<bool>());
  // The win of this attempt is the new best: the broken file is replaced by a sound one.
  EXPECT_TRUE(loadGhost(ghost(), "Level1", 0.02f).run);
}

TEST_F(Ghost, DataGoesToTheFolderGiven) {
  writeText(dir.file("end.jsonl"), "{\"frame\": 60, \"event\": \"call\", \"object\": \"Game/GameManager\", \"op\": \"WinGame\"}\n");
  auto r = runQorvaProgram({"play", QORVA_ASSETS, "--scene", "Level1", "--headless", "--frames", "70", "--prefs",
                            dir.file("prefs.db"), "--data", dir.file("data"), "--input", dir.file("end.jsonl")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "data" / "ghosts" / "Level1.json"));
  EXPECT_FALSE(std::filesystem::exists(ghost()));
}

}  // namespace
}  // namespace qv::testing
