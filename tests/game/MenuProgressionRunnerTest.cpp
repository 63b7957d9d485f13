// The player's experience on the menu, played by the built `qorva` program: coins brought back
// from the levels are points of "player_xp", each rank reached pays coins once, and rank 3 is
// greeted once.
#include "tests/game/MenuFixture.h"

namespace qv::testing {
namespace {

TEST_F(Menu, CoinsBroughtBackRankThePlayerUpAndEachRankPaysOnce) {
  play(10, "");  // the first launch only notes the balance
  EXPECT_EQ(pref("player_xp_COINS_SEEN"), 0);
  auto set = runQorvaProgram({"prefs", "set", "coins", "float", "45", "--prefs", dir.file("p.db")});
  ASSERT_EQ(set.status, 0) << set.err;

  // 45 points: rank 2 at 10, rank 3 at 20 more, 15 of the 40 towards rank 4; two ranks pay 50.
  play(30, "");
  EXPECT_EQ(pref("coins"), 95);
  EXPECT_EQ((*component("Canvas/XpBar/Rank", "UiText"))["fields"]["text"], "3");
  EXPECT_EQ((*component("Canvas/XpBar/Points", "UiText"))["fields"]["text"], "15 / 40");
  EXPECT_TRUE(active("Canvas/XpBar/NewRank"));
  EXPECT_EQ(pref("EV_NewRankOnce_1"), 1);
  // The reward is no experience: the balance with it is what the menu saw last.
  EXPECT_EQ(pref("player_xp_COINS_SEEN"), 95);

  // The next launch finds the same ranks again but pays and greets nothing more.
  play(30, "");
  EXPECT_EQ(pref("coins"), 95);
  EXPECT_EQ((*component("Canvas/XpBar/Rank", "UiText"))["fields"]["text"], "3");
  EXPECT_FALSE(active("Canvas/XpBar/NewRank"));

  // Coins spent in the store are no experience either, and bring none back.
  play(40, click(5, "Canvas/StoreButton") + click(10, "StoreScreen/Skins/Row/Gold Item View/Buy"));
  EXPECT_EQ(pref("coins"), 65);
  play(30, "");
  EXPECT_EQ((*component("Canvas/XpBar/Points", "UiText"))["fields"]["text"], "15 / 40");
}

// Ranks reached in the levels (each win adds 5 points there) are paid and greeted when the player
// comes back to the menu, also when a later win has stored the new rank, so that the menu never
// sees the level-up happen.
TEST_F(Menu, RanksReachedByWinningLevelsArePaidAndGreetedBackOnTheMenu) {
  std::string script = click(5, "Canvas/PlayButton");
  int frame = 5;
  for (int level = 1; level <= 7; ++level) {  // rank 2 at 10 points, rank 3 at 20 more: the sixth win
    script += at(frame += 100, "\"event\": \"call\", \"object\": \"Game/GameManager\", \"op\": \"WinGame\"");
    script += click(frame += 60, "Game/Hud/WinPanel/Next");
  }
  script += click(frame += 100, "Game/Hud/Safe/Pause");
  script += click(frame += 10, "Game/Hud/PausePanel/Menu");
  play(frame + 60, script, {"--ads", "none"});
  ASSERT_NE(out.find("Level7 (Win at"), std::string::npos) << out;
  ASSERT_NE(out.find("Level8, Menu\n"), std::string::npos) << out;

  EXPECT_EQ((*component("Canvas/XpBar/Rank", "UiText"))["fields"]["text"], "3");
  EXPECT_EQ(pref("player_xp_REWARDED_LEVEL"), 3);
  EXPECT_TRUE(active("Canvas/XpBar/NewRank"));
  // The 5 coins of level 2's hold zone are points too; the 50 paid for the two ranks are not.
  EXPECT_EQ(pref("coins"), 55);
  EXPECT_EQ(pref("player_xp_COINS_SEEN"), 55);
  EXPECT_EQ((*component("Canvas/XpBar/Points", "UiText"))["fields"]["text"], "10 / 40");
}

}  // namespace
}  // namespace qv::testing
