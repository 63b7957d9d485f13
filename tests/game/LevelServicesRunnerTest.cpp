// The services around a level, played by the built `qorva` program: analytics
// hears the level's start and end, the win panel's video doubles the coins only
// when the ad pays, and every third way on shows an interstitial first.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "tests/apps/qorva/RunProgram.h"
#include "tests/game/DumpPath.h"

namespace qv::testing {
namespace {

using nlohmann::json;

const std::string kLevel1Win = std::string(QORVA_ASSETS) + "/scripts/level1_win.jsonl";

std::string click(int frame, const std::string& path) {
  return "{\"frame\": " + std::to_string(frame) + ", \"event\": \"call\", \"object\": \"" + path +
         "\", \"op\": \"click\"}\n";
}

class LevelServices : public ::testing::Test {
 protected:
  TempFolder dir;

  ProgramResult play(const std::string& scene, int frames, const std::string& script,
                     std::vector<std::string> extra = {}) {
    writeText(dir.file("script.jsonl"), script);
    std::vector<std::string> args{"play", QORVA_ASSETS, "--scene", scene, "--headless", "--frames",
                                  std::to_string(frames), "--seed", "3", "--clock=2026-03-14T15:00:00Z",
                                  "--utc-offset=+00:00", "--prefs", dir.file("prefs.db"), "--dump-prefs",
                                  dir.file("prefs.json"), "--dump-scene", dir.file("scene.json"), "--log",
                                  dir.file("log.jsonl"), "--input", dir.file("script.jsonl")};
    args.insert(args.end(), extra.begin(), extra.end());
    return runQorvaProgram(args);
  }

  double coins() const { return json::parse(readText(dir.file("prefs.json")))["coins"]["value"].get<double>(); }

  std::vector<json> lines(const std::string& file) const {
    std::vector<json> out;
    std::istringstream in(readText(dir.file(file)));
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) out.push_back(json::parse(line));
    return out;
  }

  int logCount(const std::string& text) const {
    int n = 0;
    for (const json& e : lines("log.jsonl"))
      if (e["text"].get<std::string>().find(text) != std::string::npos) ++n;
    return n;
  }

  const json* object(const std::string& path) const {
    static json dump;
    dump = json::parse(readText(dir.file("scene.json")));
    return objectInDump(dump, path);
  }

  bool active(const std::string& path) const {
    const json* o = object(path);
    return o && (*o)["activeInHierarchy"].get<bool>();
  }

  std::string text(const std::string& path) const {
    const json* o = object(path);
    if (!o) return "(no " + path + ")";
    for (const json& c : (*o)["components"])
      if (c["type"] == "UiText") return c["fields"].value("text", "");
    return "(no text on " + path + ")";
  }

  struct Row {
    std::string name;
    double score = 0;
    double width = 0;
  };
  // The win panel's leaderboard rows as shown, top to bottom.
  std::vector<Row> board() const {
    std::vector<Row> rows;
    const json* list = object("Game/Hud/WinPanel/Board/List");
    if (!list) return rows;
    for (const json& row : (*list)["children"]) {
      Row r;
      for (const json& c : row["components"])
        if (c["type"] == "UiRect") r.width = c["fields"]["sizeDelta"][0].get<double>();
      for (const json& child : row["children"])
        for (const json& c : child["components"]) {
          if (c["type"] != "UiText") continue;
          if (child["name"] == "Name") r.name = c["fields"]["text"];
          if (child["name"] == "Score") r.score = std::stod(c["fields"]["text"].get<std::string>());
        }
      rows.push_back(r);
    }
    return rows;
  }

  // The material of the MeshVisual on the object at `path`.
  std::string material(const std::string& path) const {
    const json* o = object(path);
    if (!o) return "<no object " + path + ">";
    for (const json& c : (*o)["components"])
      if (c["type"] == "MeshVisual") return c["fields"]["materials"][0]["asset"];
    return "<no visual>";
  }

  std::string activeScene() const {
    const json dump = json::parse(readText(dir.file("scene.json")));
    for (const json& s : dump["scenes"])
      if (s["active"].get<bool>()) return s["name"];
    return "";
  }
};

TEST_F(LevelServices, AWonLevelSendsItsStartTimeAndCompletion) {
  auto r = play("Level1", 1000, readText(kLevel1Win), {"--analytics", dir.file("analytics.jsonl")});
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  std::vector<json> progression;
  for (const json& e : lines("analytics.jsonl"))
    if (e["event"] != "remote") progression.push_back(e);
  ASSERT_EQ(progression.size(), 3u) << readText(dir.file("analytics.jsonl"));
  EXPECT_EQ(progression[0], json::parse(R"({"event":"progression","status":"start","id":"level_001"})"));
  EXPECT_EQ(progression[1]["id"], "level_001:level_time");
  // The win came at 15.48 s of game time; the wall clock moves with the frames.
  EXPECT_NEAR(progression[1]["value"].get<double>(), 15.45, 0.1);
  EXPECT_EQ(progression[2], json::parse(R"({"event":"progression","status":"complete","id":"level_001"})"));
}

TEST_F(LevelServices, APausedAndResumedLevelStartsOnlyOnce) {
  std::string script = "{\"frame\": 30, \"event\": \"call\", \"object\": \"Game/Hud/Safe/Pause\", \"op\": \"click\"}\n" +
                       click(60, "Game/Hud/PausePanel/Resume");
  auto r = play("Level1", 90, script, {"--analytics", dir.file("analytics.jsonl")});
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  int starts = 0;
  for (const json& e : lines("analytics.jsonl")) starts += e.value("status", "") == "start";
  EXPECT_EQ(starts, 1) << readText(dir.file("analytics.jsonl"));
}

// The win panel is up from frame 960 (the finger is lifted at 1100); the development ads
// answer within a few frames.
TEST_F(LevelServices, TheVideoDoublesTheCoinsWhenTheAdPays) {
  auto r = play("Level1", 1200, readText(kLevel1Win) + click(1110, "Game/Hud/WinPanel/Bonus"), {"--ads", "earn"});
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_EQ(coins(), 6.0);
  EXPECT_FALSE(active("Game/Hud/WinPanel/Bonus"));
  EXPECT_TRUE(active("Game/Hud/WinPanel/Doubled"));
  // The panel's count of coins earned takes the doubling in, beside "Coins doubled!".
  EXPECT_EQ(text("Game/Hud/WinPanel/Earned"), "Coins earned: 6");
  EXPECT_EQ(logCount("Ads: showing a rewarded ad for placement \"double_coins\""), 1);
}

TEST_F(LevelServices, AFailedVideoPaysNothingAndOffersItAgain) {
  auto r = play("Level1", 1200,
                readText(kLevel1Win) + click(1110, "Game/Hud/WinPanel/Bonus") + click(1140, "Game/Hud/WinPanel/Bonus"),
                {"--ads", "fail"});
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_EQ(coins(), 3.0);
  EXPECT_TRUE(active("Game/Hud/WinPanel/Bonus"));
  EXPECT_TRUE(active("Game/Hud/WinPanel/NoVideo"));
  EXPECT_FALSE(active("Game/Hud/WinPanel/Doubled"));
  EXPECT_EQ(logCount("failed to show"), 2);
  EXPECT_EQ(text("Game/Hud/WinPanel/Earned"), "Coins earned: 3");
}

// With no ad service the press cannot be answered: the offer comes back with its notice and
// can be pressed again, rather than vanishing for the rest of the win panel.
TEST_F(LevelServices, WithoutAdsTheVideoOfferComesBackAfterEachPress) {
  auto r = play("Level1", 1200,
                readText(kLevel1Win) + click(1110, "Game/Hud/WinPanel/Bonus") + click(1140, "Game/Hud/WinPanel/Bonus"),
                {"--ads", "none"});
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_EQ(coins(), 3.0);
  EXPECT_TRUE(active("Game/Hud/WinPanel/Bonus"));
  EXPECT_TRUE(active("Game/Hud/WinPanel/NoVideo"));
  EXPECT_FALSE(active("Game/Hud/WinPanel/Doubled"));
  EXPECT_EQ(logCount("Ads: no ad service"), 2);
}

TEST_F(LevelServices, EveryThirdNextShowsAnInterstitialBeforeTheNextLevel) {
  const std::string winAndNext =
      "{\"frame\": 20, \"event\": \"call\", \"object\": \"Game/GameManager\", \"op\": \"WinGame\"}\n" +
      click(60, "Game/Hud/WinPanel/Next");
  for (int run = 1; run <= 3; ++run) {
    SCOPED_TRACE(run);
    auto r = play("Level1", 90, winAndNext);
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_EQ(activeScene(), "Level2");
    EXPECT_EQ(logCount("Ads: showing an interstitial ad for placement \"level_end\""), run == 3 ? 1 : 0);
  }
}

// A second press while the interstitial is up is not counted and asks for nothing;
// without an ad service the sixth Next goes on at once.
TEST_F(LevelServices, TheInterstitialIsAskedForOnceAndNeverHoldsTheGameWithoutAds) {
  auto set = runQorvaProgram({"prefs", "set", "hammerContinueCount", "int", "2", "--prefs", dir.file("prefs.db")});
  ASSERT_EQ(set.status, 0) << set.err;
  const std::string win = "{\"frame\": 20, \"event\": \"call\", \"object\": \"Game/GameManager\", \"op\": \"WinGame\"}\n";
  auto r = play("Level1", 90, win + click(60, "Game/Hud/WinPanel/Next") + click(61, "Game/Hud/WinPanel/Next"));
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_EQ(activeScene(), "Level2");
  EXPECT_EQ(logCount("Ads: showing an interstitial ad"), 1);
  EXPECT_EQ(logCount("while another is showing"), 0);
  EXPECT_EQ(json::parse(readText(dir.file("prefs.json")))["hammerContinueCount"]["value"], 3);

  set = runQorvaProgram({"prefs", "set", "hammerContinueCount", "int", "5", "--prefs", dir.file("prefs.db")});
  ASSERT_EQ(set.status, 0) << set.err;
  r = play("Level1", 62, win + click(60, "Game/Hud/WinPanel/Next"), {"--ads", "none"});
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_EQ(activeScene(), "Level2");
}

// A double tap on Next is one way on: counted once, so the interstitials keep their pace.
TEST_F(LevelServices, ADoubleTapOnNextCountsOnce) {
  const std::string win = "{\"frame\": 20, \"event\": \"call\", \"object\": \"Game/GameManager\", \"op\": \"WinGame\"}\n";
  auto r = play("Level1", 90, win + click(60, "Game/Hud/WinPanel/Next") + click(61, "Game/Hud/WinPanel/Next"));
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_EQ(activeScene(), "Level2");
  EXPECT_EQ(json::parse(readText(dir.file("prefs.json")))["hammerContinueCount"]["value"], 1);
}

// The finish's arrow: at the right edge of the screen while the finish is ahead out of
// view, gone once the player has rolled up to it.
TEST_F(LevelServices, TheArrowPointsAtTheFinishOnlyWhileItIsOffScreen) {
  const std::string arrow = "Course/Finish/Indicator/Arrow";
  auto component = [&](const std::string& type) {
    for (const json& c : (*object(arrow))["components"])
      if (c["type"] == type) return c;
    return json();
  };
  ASSERT_EQ(play("Level1", 60, "").status, 0);
  ASSERT_NE(object(arrow), nullptr);
  EXPECT_TRUE(component("UiImage")["enabled"].get<bool>());
  EXPECT_NEAR(component("UiRect")["fields"]["anchoredPosition"][0].get<double>(), 1080 - 90, 0.5);
  EXPECT_NEAR(std::abs((*object(arrow))["local"]["rotation"][2].get<double>()), 0, 10);  // pointing right

  ASSERT_EQ(play("Level1", 1000, readText(kLevel1Win)).status, 0);
  EXPECT_FALSE(component("UiImage")["enabled"].get<bool>());
}

// The leaderboard after a win: the player and four rivals from the default name list,
// best first, the three leading rows widened; the same rivals come back after the next
// win, and everybody's score has grown with it.
TEST_F(LevelServices, TheLeaderboardShowsThePlayerAndKeptRivalsKeepingStep) {
  const std::string win = "{\"frame\": 20, \"event\": \"call\", \"object\": \"Game/GameManager\", \"op\": \"WinGame\"}\n";
  ASSERT_EQ(play("Level1", 60, win).status, 0);
  std::vector<Row> first = board();
  ASSERT_EQ(first.size(), 5u);
  const json names = json::parse(readText(std::string(QORVA_ASSETS) + "/resources/QorvaKit/FakeNamesListDefault.json"),
                                 nullptr, true, /*ignore_comments=*/true)["fields"]["names"];
  int you = 0;
  for (size_t i = 0; i < first.size(); ++i) {
    SCOPED_TRACE(first[i].name);
    if (i > 0) {
      EXPECT_GE(first[i - 1].score, first[i].score);
    }
    EXPECT_EQ(first[i].width, 640 + 30 * std::max(0, 3 - int(i)));
    if (first[i].name == "YOU") {
      ++you;
      EXPECT_EQ(first[i].score, 100);  // one level won, no coins
    } else {
      EXPECT_NE(std::find(names.begin(), names.end(), first[i].name), names.end());
    }
  }
  EXPECT_EQ(you, 1);

  ASSERT_EQ(play("Level1", 60, win).status, 0);
  std::vector<Row> second = board();
  ASSERT_EQ(second.size(), 5u);
  for (const Row& before : first) {
    auto after = std::find_if(second.begin(), second.end(), [&](const Row& r) { return r.name == before.name; });
    ASSERT_NE(after, second.end()) << before.name;
    EXPECT_NEAR(after->score, 2 * before.score, 1) << before.name;
  }
}

// Each level gets a colour theme for its ground and blocks: four levels, four themes;
// the fifth starts a new round with a theme other than the fourth's.
TEST_F(LevelServices, TheLevelsThemesDoNotRepeatBeforeAllWereUsed) {
  std::vector<std::string> grounds;
  for (int run = 0; run < 5; ++run) {
    ASSERT_EQ(play("Level1", 5, "").status, 0);
    grounds.push_back(material("Course/Ground/Visual"));
    const std::string block = material("Course/Step/Visual");
    EXPECT_EQ(block, grounds.back() == "data/grass.json" ? "data/stone.json"
                     : grounds.back() == "data/sand.json" ? "data/clay.json"
                     : grounds.back() == "data/snow.json" ? "data/ice.json"
                                                          : "data/ochre.json");
    EXPECT_EQ(material("Course/Wall/Stone/Visual"), block);
  }
  EXPECT_EQ(std::set<std::string>(grounds.begin(), grounds.begin() + 4).size(), 4u);
  EXPECT_NE(grounds[4], grounds[3]);
}

// Kept records that do not read (edited by hand, from an older version) are drawn anew.
TEST_F(LevelServices, UnreadableKeptRivalsAndThemesAreDrawnAgain) {
  for (auto [key, value] : {std::pair{"hammerRivals", "[{\"name\": 3}]"}, std::pair{"hammerThemesUsed", "x,9,,1"}}) {
    auto set = runQorvaProgram({"prefs", "set", key, "string", value, "--prefs", dir.file("prefs.db")});
    ASSERT_EQ(set.status, 0) << set.err;
  }
  auto r = play("Level1", 60, "{\"frame\": 20, \"event\": \"call\", \"object\": \"Game/GameManager\", \"op\": \"WinGame\"}\n");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_EQ(board().size(), 5u);
  json p = json::parse(readText(dir.file("prefs.json")));
  EXPECT_EQ(json::parse(p["hammerRivals"]["value"].get<std::string>()).size(), 4u);
  // Only theme 1 read as used; this level's theme is another one, added after it.
  const std::string used = p["hammerThemesUsed"]["value"];
  ASSERT_EQ(used.size(), 3u) << used;
  EXPECT_EQ(used.substr(0, 2), "1,");
  EXPECT_EQ(logCount("do not fit this board"), 1);
}

// Level 2 starts the player in its hold zone: holding still pays five coins once.
// The win adds its points to the player's experience (the coins count in the menu).
TEST_F(LevelServices, HoldingStillInTheZonePaysOnceAndTheWinGivesExperience) {
  auto r = play("Level2", 300,
                "{\"frame\": 200, \"event\": \"call\", \"object\": \"Game/GameManager\", \"op\": \"WinGame\"}\n");
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_NE(r.out.find("coins 5,"), std::string::npos) << r.out;
  EXPECT_FALSE(active("Course/HoldZone/Zone"));
  json p = json::parse(readText(dir.file("prefs.json")));
  ASSERT_TRUE(p.contains("player_xp_PROGRESS_lowBits")) << p.dump();
  EXPECT_EQ(p["player_xp_PROGRESS_lowBits"]["value"], 5) << p.dump();
  EXPECT_EQ(p["player_xp_LEVEL"]["value"], 1) << p.dump();
}

// The pause panel's Settings opens the settings panel over it; its Close goes back to the
// paused level.
TEST_F(LevelServices, ThePausePanelOpensTheSettingsPanel) {
  const std::string open = click(30, "Game/Hud/Safe/Pause") + click(40, "Game/Hud/PausePanel/Settings");
  ASSERT_EQ(play("Level1", 60, open).status, 0);
  EXPECT_TRUE(active("Game/Settings"));
  EXPECT_TRUE(active("Game/Hud/PausePanel"));

  auto r = play("Level1", 60, open + click(50, "Game/Settings/Panel/Close"));
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_FALSE(active("Game/Settings"));
  EXPECT_TRUE(active("Game/Hud/PausePanel"));
  EXPECT_NE(r.out.find("game: state Pause"), std::string::npos) << r.out;
  EXPECT_EQ(logCount("warning"), 0);
}

}  // namespace
}  // namespace qv::testing
