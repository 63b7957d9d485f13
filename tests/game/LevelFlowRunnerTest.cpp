// The menu and the levels played by the built `qorva` program: a level won by
// its script saves the coins, the win panel's bonus and next-level buttons do
// what they say, and the menu's play button hands over to the first level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/apps/qorva/RunProgram.h"

namespace qv::testing {
namespace {

using nlohmann::json;

const std::string kProject = QORVA_ASSETS;
const std::string kLevel1Win = std::string(QORVA_ASSETS) + "/scripts/level1_win.jsonl";

class LevelFlow : public ::testing::Test {
 protected:
  TempFolder dir;

  ProgramResult play(const std::vector<std::string>& sceneArgs, const std::string& frames, const std::string& script) {
    std::vector<std::string> args{"play", kProject};
    args.insert(args.end(), sceneArgs.begin(), sceneArgs.end());
    for (const std::string& a :
         {std::string("--headless"), std::string("--frames"), frames, std::string("--seed"), std::string("3"),
          std::string("--clock=2026-03-14T15:00:00Z"), std::string("--utc-offset=+00:00"), std::string("--prefs"),
          dir.file("prefs.db"), std::string("--input"), script, std::string("--dump-prefs"), dir.file("prefs.json"),
          std::string("--dump-scene"), dir.file("scene.json")})
      args.push_back(a);
    return runQorvaProgram(args);
  }

  json prefs() const { return json::parse(readText(dir.file("prefs.json"))); }

  // The name of the active scene at the end of the run.
  std::string activeScene() const {
    json scenes = json::parse(readText(dir.file("scene.json")))["scenes"];
    for (const json& s : scenes)
      if (s["active"].get<bool>()) return s["name"];
    return "";
  }

  bool persistentObject(const std::string& name) const {
    json scenes = json::parse(readText(dir.file("scene.json")))["scenes"];
    for (const json& s : scenes)
      if (s["persistent"].get<bool>())
        for (const json& o : s["objects"])
          if (o["name"] == name) return true;
    return false;
  }
};

TEST_F(LevelFlow, Level1IsWonByItsScriptAndTheCoinsAreSaved) {
  auto r = play({"--scene", "Level1"}, "1200", kLevel1Win);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("game: state Win, score 0, coins 2, gems 0\n"), std::string::npos) << r.out;
  json p = prefs();
  ASSERT_TRUE(p.contains("coins")) << p.dump();
  EXPECT_EQ(p["coins"]["type"], "float");
  EXPECT_EQ(p["coins"]["value"].get<double>(), 2.0);
}

TEST_F(LevelFlow, TheWinPanelsBonusDoublesTheEarnedCoinsAndNextLoadsLevel2) {
  // The win panel shows half a second after the win (frame 1150); then both buttons are pressed.
  std::string script = readText(kLevel1Win) +
                       "{\"frame\": 1190, \"event\": \"call\", \"object\": \"Hud/WinPanel/Bonus\", \"op\": \"click\"}\n"
                       "{\"frame\": 1200, \"event\": \"call\", \"object\": \"Hud/WinPanel/Next\", \"op\": \"click\"}\n";
  writeText(dir.file("bonus.jsonl"), script);
  auto r = play({"--scene", "Level1"}, "1300", dir.file("bonus.jsonl"));
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_EQ(prefs()["coins"]["value"].get<double>(), 4.0);
  EXPECT_EQ(activeScene(), "Level2");
}

TEST_F(LevelFlow, TheMenusPlayButtonLoadsTheFirstLevelAndTheSequencerStays) {
  writeText(dir.file("menu.jsonl"),
            "{\"frame\": 5, \"event\": \"call\", \"object\": \"Canvas/PlayButton\", \"op\": \"click\"}\n");
  auto r = play({"--scene", "Menu"}, "120", dir.file("menu.jsonl"));
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_NE(r.out.find("scene: Menu\n"), std::string::npos) << r.out;
  EXPECT_EQ(activeScene(), "Level1");
  EXPECT_TRUE(persistentObject("SceneSequencer"));
}

}  // namespace
}  // namespace qv::testing
