// The whole game headless, as a player goes through it: the menu's Play, every
// level in turn (a finger held on the right for a while; a level not finished by
// then is won by a call, so the walk never stalls on one level), the win panel's
// Next, and back to the menu after the last level. The log must hold nothing at
// warning or error level: a level played from the menu logs only what its design causes.
// Analytics hears every level's start and completion, the review is asked for once, and
// every third Next shows an interstitial.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/apps/qorva/RunProgram.h"

namespace qv::testing {
namespace {

constexpr int kLevels = 8;
constexpr int kFramesPerLevel = 22 * 60;

std::string playthroughScript() {
  std::ostringstream s;
  s << "{\"frame\": 5, \"event\": \"call\", \"object\": \"Canvas/PlayButton\", \"op\": \"click\"}\n";
  for (int level = 0; level < kLevels; ++level) {
    int start = 10 + level * kFramesPerLevel;
    s << "{\"frame\": " << start << ", \"event\": \"finger_down\", \"id\": 0, \"x\": 1040, \"y\": 700}\n";
    s << "{\"frame\": " << start + 19 * 60 << ", \"event\": \"finger_up\", \"id\": 0}\n";
    s << "{\"frame\": " << start + 19 * 60 + 5
      << ", \"event\": \"call\", \"object\": \"Game/GameManager\", \"op\": \"WinGame\"}\n";
    s << "{\"frame\": " << start + 21 * 60 << ", \"event\": \"call\", \"object\": \"Game/Hud/WinPanel/Next\", \"op\": \"click\"}\n";
  }
  return s.str();
}

TEST(Playthrough, FromTheMenuThroughEveryLevelAndBackWithACleanLog) {
  TempFolder dir;
  auto set = runQorvaProgram({"prefs", "set", "hammerControl", "string", "Touch", "--prefs", dir.file("p.db")});
  ASSERT_EQ(set.status, 0) << set.err;
  writeText(dir.file("walk.jsonl"), playthroughScript());
  // The menu's promotion and connection probe would otherwise look up their hosts: no test
  // reaches out to the internet.
  auto r = runQorvaProgram({"play", QORVA_ASSETS, "--headless", "--frames",
                            std::to_string(10 + kLevels * kFramesPerLevel + 60), "--seed", "5", "--prefs",
                            dir.file("p.db"), "--input", dir.file("walk.jsonl"), "--log", dir.file("log.jsonl"),
                            "--analytics", dir.file("analytics.jsonl"), "--dump-prefs", dir.file("prefs.json"),
                            "--network", "off"});
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  for (int level = 1; level <= kLevels; ++level)
    EXPECT_NE(r.out.find("Level" + std::to_string(level) + " (Win at "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("), Menu\n"), std::string::npos) << r.out;

  // Information lines (the services saying what they do) are fine; nothing may warn.
  std::istringstream log(readText(dir.file("log.jsonl")));
  int reviews = 0, interstitials = 0;
  for (std::string line; std::getline(log, line);) {
    auto entry = nlohmann::json::parse(line);
    EXPECT_EQ(entry["level"], "info") << line;
    const std::string text = entry["text"];
    reviews += text == "Review: the review flow was launched.";
    interstitials += text.find("Ads: showing an interstitial ad") != std::string::npos;
  }
  // The review is asked for once, when the analytics level has reached 3 (two levels won);
  // every third Next shows an interstitial.
  EXPECT_EQ(reviews, 1);
  EXPECT_EQ(interstitials, kLevels / 3);
  EXPECT_EQ(nlohmann::json::parse(readText(dir.file("prefs.json")))["GAME_REVIEW"]["value"], 1);

  // Every level is started and completed once, in turn, under its own analytics id.
  std::vector<std::string> progression;
  std::istringstream events(readText(dir.file("analytics.jsonl")));
  for (std::string line; std::getline(events, line);) {
    auto e = nlohmann::json::parse(line);
    if (e["event"] == "progression") progression.push_back(e["status"].get<std::string>() + " " + e["id"].get<std::string>());
  }
  std::vector<std::string> expected;
  for (int level = 1; level <= kLevels; ++level) {
    const std::string id = "level_00" + std::to_string(level);
    expected.push_back("start " + id);
    expected.push_back("complete " + id);
  }
  EXPECT_EQ(progression, expected);
}

}  // namespace
}  // namespace qv::testing

namespace qv::testing {
namespace {

// A level started on its own (no menu, so no scene sequencer) logs nothing
// at warning or error level while it plays a few seconds of a finger held right.
TEST(Playthrough, EveryLevelStartedOnItsOwnHasACleanLog) {
  TempFolder dir;
  writeText(dir.file("hold.jsonl"), "{\"frame\": 2, \"event\": \"finger_down\", \"id\": 0, \"x\": 1040, \"y\": 700}\n");
  for (int level = 1; level <= kLevels; ++level) {
    const std::string name = "Level" + std::to_string(level);
    SCOPED_TRACE(name);
    auto r = runQorvaProgram({"play", QORVA_ASSETS, "--scene", name, "--headless", "--frames", "300", "--prefs",
                              dir.file("p.db"), "--input", dir.file("hold.jsonl"), "--log", dir.file(name + ".log")});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    std::istringstream log(readText(dir.file(name + ".log")));
    for (std::string line; std::getline(log, line);)
      EXPECT_EQ(nlohmann::json::parse(line)["level"], "info") << line;
  }
}

}  // namespace
}  // namespace qv::testing
