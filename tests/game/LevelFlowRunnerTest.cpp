// The menu and the levels played by the built `qorva` program: a level won by
// its script saves the coins, the win panel's bonus and next-level buttons do
// what they say, the menu's play button hands over to the first level, and the
// way through the levels is kept from one run to the next.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/apps/qorva/RunProgram.h"
#include "tests/game/DumpPath.h"

namespace qv::testing {
namespace {

using nlohmann::json;

const std::string kProject = QORVA_ASSETS;
const std::string kLevel1Win = std::string(QORVA_ASSETS) + "/scripts/level1_win.jsonl";
const std::string kDemo = std::string(QORVA_ASSETS) + "/scripts/demo.jsonl";
const std::string kPressPlay = "{\"frame\": 5, \"event\": \"call\", \"object\": \"Canvas/PlayButton\", \"op\": \"click\"}\n";

class LevelFlow : public ::testing::Test {
 protected:
  TempFolder dir;

  ProgramResult play(const std::vector<std::string>& sceneArgs, const std::string& frames, const std::string& script) {
    std::vector<std::string> args{"play", kProject};
    args.insert(args.end(), sceneArgs.begin(), sceneArgs.end());
    for (const std::string& a :
         {std::string("--headless"), std::string("--frames"), frames, std::string("--seed"), std::string("3"),
          std::string("--clock=2026-03-14T15:00:00Z"), std::string("--utc-offset=+00:00"), std::string("--prefs"),
          dir.file("prefs.db"), std::string("--dump-prefs"), dir.file("prefs.json"), std::string("--dump-scene"),
          dir.file("scene.json")})
      args.push_back(a);
    if (!script.empty()) {
      args.push_back("--input");
      args.push_back(script);
    }
    return runQorvaProgram(args);
  }

  // The menu's Play button pressed on the saved state, and a few frames of what it loads.
  ProgramResult pressPlay() {
    writeText(dir.file("play.jsonl"), kPressPlay);
    return play({}, "30", dir.file("play.jsonl"));
  }

  void setPref(const std::string& key, const std::string& value) {
    auto r = runQorvaProgram({"prefs", "set", key, "int", value, "--prefs", dir.file("prefs.db")});
    ASSERT_EQ(r.status, 0) << r.err;
  }

  int intPref(const std::string& key) const {
    json p = prefs();
    return p.contains(key) ? p[key]["value"].get<int>() : -1;
  }

  // The text of the UiText on the object at `path` ("Canvas/LevelNumber") in the active scene.
  std::string textAt(const std::string& path) const {
    const json dump = json::parse(readText(dir.file("scene.json")));
    const json* found = objectInDump(dump, path);
    if (!found) return "<no object " + path + ">";
    for (const json& c : (*found)["components"])
      if (c["type"] == "UiText") return c["fields"]["text"];
    return "<no text at " + path + ">";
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
  EXPECT_NE(r.out.find("game: state Win, score 0, coins 3, gems 0\n"), std::string::npos) << r.out;
  json p = prefs();
  ASSERT_TRUE(p.contains("coins")) << p.dump();
  EXPECT_EQ(p["coins"]["type"], "float");
  EXPECT_EQ(p["coins"]["value"].get<double>(), 3.0);
}

TEST_F(LevelFlow, TheWinPanelsBonusDoublesTheEarnedCoinsAndNextLoadsLevel2) {
  // The win panel shows half a second after the win (frame 960); then both buttons are pressed.
  std::string script = readText(kLevel1Win) +
                       "{\"frame\": 1190, \"event\": \"call\", \"object\": \"Game/Hud/WinPanel/Bonus\", \"op\": \"click\"}\n"
                       "{\"frame\": 1200, \"event\": \"call\", \"object\": \"Game/Hud/WinPanel/Next\", \"op\": \"click\"}\n";
  writeText(dir.file("bonus.jsonl"), script);
  auto r = play({"--scene", "Level1"}, "1300", dir.file("bonus.jsonl"));
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_EQ(prefs()["coins"]["value"].get<double>(), 6.0);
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

// The headless demo on a fresh store: Play, level 1 won with the real physics,
// the bonus, Next. The sequencer has saved the step forward; the coins are kept.
TEST_F(LevelFlow, TheDemoWinsLevel1FromTheMenuAndSavesTheWayOn) {
  auto r = play({}, "1400", kDemo);
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_NE(r.out.find("played: Menu, Level1 (Win at "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" s, coins 3), Level2\n"), std::string::npos) << r.out;
  EXPECT_EQ(activeScene(), "Level2");
  EXPECT_EQ(prefs()["coins"]["value"].get<double>(), 6.0);
  EXPECT_EQ(intPref("hammerLast Sequence Index"), 0);
  EXPECT_EQ(intPref("hammerLast Sequence Scene Index"), 1);
  EXPECT_EQ(intPref("hammerFake Progress"), 2);
  EXPECT_EQ(textAt("Game/Hud/Safe/LevelNumber/Text"), "Level 2");
}

TEST_F(LevelFlow, ASecondRunResumesAtTheNextLevelWithTheCoinsKept) {
  ASSERT_EQ(play({}, "1400", kDemo).status, 0);

  // Back in the menu the six coins (6 points) join the win's 5 points of experience: rank 2,
  // which pays 25 coins.
  auto menu = play({}, "10", "");
  ASSERT_EQ(menu.status, 0) << menu.err;
  EXPECT_EQ(textAt("Canvas/LevelNumber"), "Level 2");
  EXPECT_EQ(textAt("Canvas/CoinPanel/Coins"), "Coins: 31");

  auto r = pressPlay();
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_NE(r.out.find("played: Menu, Level2\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("coins 31,"), std::string::npos) << r.out;
  EXPECT_EQ(textAt("Game/Hud/Safe/CoinPanel/Coins"), "Coins: 31");
}

// A store written by a longer configuration of the sequences: the position is
// brought back inside the lists with a warning, and Play loads a level that exists.
TEST_F(LevelFlow, ASavedPositionPastTheEndIsBroughtBackWithAWarning) {
  struct Case {
    int sequence, scene;
    std::string warning, level;
  };
  const std::vector<Case> cases = {
      {0, 12, "scene index 12 is outside the 8 scenes of sequence \"Course\"; using 7", "Level8"},
      {4, 1, "sequence index 4 is outside the 1 sequences; using 0", "Level2"},
      {-2, -5, "scene index -5 is outside the 8 scenes of sequence \"Course\"; using 0", "Level1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning);
    setPref("hammerLast Sequence Index", std::to_string(c.sequence));
    setPref("hammerLast Sequence Scene Index", std::to_string(c.scene));
    auto r = pressPlay();
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_NE(r.err.find(c.warning), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("played: Menu, " + c.level + "\n"), std::string::npos) << r.out;
  }
}

}  // namespace
}  // namespace qv::testing

namespace qv::testing {
namespace {

// The menu's control choice is kept in the prefs and decides which rig a level switches on.
TEST_F(LevelFlow, TheControlChosenOnTheMenuIsTheRigTheLevelsUse) {
  for (const std::string choice : {"Touch", "Joystick"}) {
    SCOPED_TRACE(choice);
    // The choice sits in the menu's settings panel.
    writeText(dir.file("choose.jsonl"),
              "{\"frame\": 1, \"event\": \"call\", \"object\": \"Canvas/SettingsButton\", \"op\": \"click\"}\n"
              "{\"frame\": 2, \"event\": \"call\", \"object\": \"SettingsPanel/Panel/" + choice +
                  "\", \"op\": \"click\"}\n" + kPressPlay);
    auto r = play({}, "30", dir.file("choose.jsonl"));
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    json scenes = json::parse(readText(dir.file("scene.json")))["scenes"];
    bool touchOn = false, joystickOn = false;
    for (const json& s : scenes)
      if (s["active"].get<bool>())
        for (const json& o : s["objects"]) {
          if (o["name"] == "PlayerTouch") touchOn = o["activeSelf"];
          if (o["name"] == "Player") joystickOn = o["activeSelf"];
        }
    EXPECT_EQ(touchOn, choice == "Touch");
    EXPECT_EQ(joystickOn, choice == "Joystick");
    auto kept = runQorvaProgram({"prefs", "get", "hammerControl", "--prefs", dir.file("prefs.db")});
    EXPECT_NE(kept.out.find(choice), std::string::npos) << kept.out;
  }
}

}  // namespace
}  // namespace qv::testing
