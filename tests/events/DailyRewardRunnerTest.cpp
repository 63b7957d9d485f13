// The daily reward through the built program, a day apart on the wall clock: claimed in one run,
// the next reward is ready in a run the next day and not in one later the same day.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/apps/qorva/RunProgram.h"

namespace qv::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class DailyRewardRunner : public ::testing::Test {
 protected:
  ProgramResult play(const std::string& clock, const std::string& script) {
    std::vector<std::string> args{"play", std::string(QORVA_FIXTURES) + "/debugger", "--scene", "Daily", "--headless",
                                  "--frames", "20", "--clock", clock, "--utc-offset", "+01:00", "--prefs",
                                  dir.file("prefs.db"), "--dump-scene", dir.file("scene.json"), "--dump-prefs",
                                  dir.file("prefs.json"), "--log", dir.file("log.jsonl")};
    if (!script.empty()) {
      writeText(dir.file("input.jsonl"), script);
      args.push_back("--input");
      args.push_back(dir.file("input.jsonl"));
    }
    return runQorvaProgram(args);
  }

  // activeSelf of Canvas/<tile>/<badge> in the dumped scene.
  bool shown(const std::string& tile, const std::string& badge) const {
    const json dump = json::parse(readText(dir.file("scene.json")));
    for (const json& s : dump["scenes"])
      for (const json& o : s["objects"])
        if (o["name"] == "Canvas")
          for (const json& t : o["children"])
            if (t["name"] == tile)
              for (const json& b : t["children"])
                if (b["name"] == badge) return b["activeSelf"].get<bool>();
    ADD_FAILURE() << "no " << tile << "/" << badge;
    return false;
  }

  TempFolder dir;
};

TEST_F(DailyRewardRunner, TheNextRewardIsReadyTheNextDayAndNotBefore) {
  const std::string claim = "{\"frame\": 5, \"event\": \"call\", \"object\": \"Canvas/Day1/Claim\", \"op\": \"click\"}\n";
  auto first = play("2026-03-14T18:00:00", claim);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_TRUE(shown("Day1", "Claimed"));
  EXPECT_FALSE(shown("Day1", "Ready"));
  json prefs = json::parse(readText(dir.file("prefs.json")));
  EXPECT_EQ(prefs["DAILY_RW_1"]["value"], 1);
  EXPECT_TRUE(prefs.contains("DAILY_REWARD_LAST_LOG_lowBits"));
  // The claim announces the next reward for one second past the coming local midnight.
  EXPECT_NE(readText(dir.file("log.jsonl")).find(R"(Notifications: #2 \"Daily Reward ready.\" at 2026-03-15T00:00:01)"),
            std::string::npos)
      << readText(dir.file("log.jsonl"));

  auto sameDay = play("2026-03-14T23:59:00", "");
  ASSERT_EQ(sameDay.status, 0) << sameDay.err;
  EXPECT_FALSE(shown("Day2", "Ready"));

  auto nextDay = play("2026-03-15T00:00:30", "");
  ASSERT_EQ(nextDay.status, 0) << nextDay.err;
  EXPECT_TRUE(shown("Day2", "Ready"));
  EXPECT_FALSE(shown("Day1", "Ready"));
}

}  // namespace
}  // namespace qv::testing
