// The services through the built qorva program: the analytics file of a won
// level, and a rewarded offer under each ad outcome.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/apps/qorva/RunProgram.h"

namespace qv::testing {
namespace {

using nlohmann::json;

const std::string kProject = std::string(QORVA_FIXTURES) + "/services";

class ServicesRunner : public ::testing::Test {
 protected:
  // A fixture object is made for each test, so each test begins with an empty folder and no saved
  // prefs.
  TempFolder dir;

  // Plays in the test's own folder, so a second call within one test continues from the prefs the
  // first one saved.
  ProgramResult play(const std::string& scene, const std::string& script, std::vector<std::string> extra) {
    return play(dir, scene, script, std::move(extra));
  }
  // Plays 120 frames of a scene with a recorded input script, keeping the prefs in the given
  // folder. The fixed clock and UTC offset make runs comparable, and `extra` goes after the common
  // options.
  ProgramResult play(const TempFolder& dir, const std::string& scene, const std::string& script,
                     std::vector<std::string> extra) {
    std::vector<std::string> args{"play",    kProject,       "--headless",        "--scene", scene,
                                  "--frames", "120",         "--prefs",           dir.file("prefs.db"),
                                  "--input", kProject + "/scripts/" + script, "--dump-prefs", dir.file("prefs.json"),
                                  "--clock=2026-03-14T15:00:00Z", "--utc-offset=+00:00"};
    args.insert(args.end(), extra.begin(), extra.end());
    return runQorvaProgram(args);
  }
  // Parses one JSON value per line and skips blank ones; a malformed line throws and fails the
  // test.
  std::vector<json> analyticsLines(const std::string& file) {
    std::vector<json> lines;
    std::istringstream in(readText(file));
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) lines.push_back(json::parse(line));
    return lines;
  }
};

TEST_F(ServicesRunner, TheAnalyticsFileHoldsAWonLevelsStartTimingAndComplete) {
  ProgramResult r = play("Level", "win_level.jsonl", {"--analytics", dir.file("analytics.jsonl")});
  ASSERT_EQ(r.status, 0) << r.err;
  // Remote events are left out so that the count of three covers the level's own events alone.
  std::vector<json> events;
  for (const json& line : analyticsLines(dir.file("analytics.jsonl")))
    if (line["event"] != "remote") events.push_back(line);
  ASSERT_EQ(events.size(), 3u) << readText(dir.file("analytics.jsonl"));
  // Whole objects are compared, so an additional key would fail as well as a wrong value.
  EXPECT_EQ(events[0], (json{{"event", "progression"}, {"status", "start"}, {"id", "level_001"}}));
  EXPECT_EQ(events[1]["id"], "level_001:level_time");
  // The tolerance is a little more than one frame, 1/60 s being about 0.017.
  EXPECT_NEAR(events[1]["value"].get<double>(), 1.0, 0.02);  // 60 frames of 1/60 s
  EXPECT_EQ(events[2], (json{{"event", "progression"}, {"status", "complete"}, {"id", "level_001"}}));
  // Winning level 1 stores 2, which is what makes the second run below start level_002.
  EXPECT_EQ(json::parse(readText(dir.file("prefs.json")))["current_level"]["value"], 2);

  // The next run, on the same prefs, plays the analytics' second level.
  r = play("Level", "win_level.jsonl", {"--analytics", dir.file("analytics2.jsonl")});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<json> second = analyticsLines(dir.file("analytics2.jsonl"));
  ASSERT_FALSE(second.empty());
  // Nothing is filtered here, so the start event must also be the very first line of the file.
  EXPECT_EQ(second.front(), (json{{"event", "progression"}, {"status", "start"}, {"id", "level_002"}}));
}

TEST_F(ServicesRunner, ARewardedOfferPaysOnlyWhenTheAdIsEarned) {
  struct Case {
    std::string ads;
    bool paid;
  };
  for (const Case& c : {Case{"earn", true}, Case{"fail", false}, Case{"none", false}}) {
    // A new folder for each outcome, otherwise the coins paid under "earn" would still be in the
    // prefs of "fail" and "none".
    TempFolder run;
    ProgramResult r = play(run, "Rewarded", "watch_ad.jsonl", {"--ads", c.ads});
    ASSERT_EQ(r.status, 0) << c.ads << ": " << r.err;
    json prefs = json::parse(readText(run.file("prefs.json")));
    if (c.paid) EXPECT_EQ(prefs["coins"]["value"], 100) << c.ads;
    else EXPECT_FALSE(prefs.contains("coins")) << c.ads << ": " << prefs.dump();
  }
}

TEST_F(ServicesRunner, BadServiceOptionsAreRefusedWithTheirName) {
  ProgramResult r = runQorvaProgram({"play", kProject, "--headless", "--frames", "1", "--ads", "maybe"});
  // A bad option value ends with status 2, while a well-formed option naming a file with bad
  // contents ends with status 1 below.
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--ads needs earn, fail or none"), std::string::npos) << r.err;
  // This is valid JSON, but an array where an object is required.
  writeText(dir.file("remote.json"), "[1, 2]");
  r = runQorvaProgram({"play", kProject, "--headless", "--frames", "1", "--prefs", dir.file("p.db"), "--remote-config",
                       dir.file("remote.json")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("must be one object of key/value strings"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace qv::testing
