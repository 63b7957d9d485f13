// The menu's daily reward over the wall clock, played by the built `qorva` program with --clock:
// day 1 at once, nothing more the same day, day 2 the next day, each claim paying its coins.
#include "tests/game/MenuFixture.h"

namespace qv::testing {
namespace {

TEST_F(Menu, TheDailyRewardPaysDayOneAtOnceAndDayTwoTheNextDay) {
  const std::string open = click(5, "DailyReward/Button");
  play(20, open + click(10, "DailyReward/Panel/Day1/Ready"), {"--clock=2026-03-14T15:00:00Z"});
  EXPECT_EQ(pref("coins"), 20);
  EXPECT_EQ(pref("DAILY_RW_1"), 1);
  EXPECT_TRUE(active("DailyReward/Panel/Day1/Claimed"));
  EXPECT_FALSE(active("DailyReward/Panel/Day2/Ready"));
  EXPECT_FALSE(active("DailyReward/Button/Badge"));

  // Later the same day: nothing waits, and a tap on a reward not reached pays nothing.
  play(20, open + click(10, "DailyReward/Panel/Day2/Ready"), {"--clock=2026-03-14T20:00:00Z"});
  EXPECT_EQ(pref("coins"), 20);
  EXPECT_FALSE(active("DailyReward/Button/Badge"));
  EXPECT_TRUE(active("DailyReward/Panel/Day1/Claimed"));

  // The next day: day 2 waits (the badge says so) and pays 40.
  play(20, open, {"--clock=2026-03-15T09:00:00Z"});
  EXPECT_TRUE(active("DailyReward/Button/Badge"));
  EXPECT_TRUE(active("DailyReward/Panel/Day2/Ready"));
  EXPECT_TRUE(active("DailyReward/Panel/Day1/Claimed"));
  play(20, open + click(10, "DailyReward/Panel/Day2/Ready"), {"--clock=2026-03-15T09:00:10Z"});
  EXPECT_EQ(pref("coins"), 60);
  EXPECT_FALSE(active("DailyReward/Panel/Day3/Ready"));
}

}  // namespace
}  // namespace qv::testing
