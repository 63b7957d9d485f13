// The store from the menu, played by the built `qorva` program.
#include "tests/game/MenuFixture.h"

namespace qv::testing {
namespace {

// The store from the menu: a skin bought with coins and put on, a refused purchase, the boosts;
// the skin is kept and worn by the hammer of the level Play starts in the next run.
TEST_F(Menu, AStoreSkinIsKeptAndWornByTheHammerAtTheNextLaunch) {
  auto set = runQorvaProgram({"prefs", "set", "coins", "float", "40", "--prefs", dir.file("p.db")});
  ASSERT_EQ(set.status, 0) << set.err;
  const std::string gold = "StoreScreen/Skins/Row/Gold Item View/";
  const std::string ruby = "StoreScreen/Skins/Row/Ruby Item View/";
  play(80, click(5, "Canvas/StoreButton") + click(10, gold + "Buy") + click(15, gold + "Use") + click(20, ruby + "Lock") +
               click(25, "StoreScreen/Boosts/Row/SlowMo Item View/Lock"));
  EXPECT_EQ(pref("coins"), 10);
  EXPECT_NE(pref("gold_hammers").get<std::string>().find("\"isSelected\":true"), std::string::npos);
  EXPECT_NE(pref("steel_hammers").get<std::string>().find("\"isSelected\":false"), std::string::npos);
  EXPECT_TRUE(active(gold + "InUse"));
  EXPECT_TRUE(active("StoreScreen/FailPopup"));  // ruby costs 60, the slow-mo 5 gems

  // The rewarded shield: the development ads pay, one shield is held.
  play(120, click(5, "Canvas/StoreButton") + click(10, "StoreScreen/Boosts/Row/Shield Item View/Buy"));
  EXPECT_NE(pref("shield_boosts").get<std::string>().find("\"quantity\":1"), std::string::npos) << pref("shield_boosts");
  EXPECT_FALSE(active("StoreScreen/FailPopup"));

  play(120, click(5, "Canvas/PlayButton"));
  ASSERT_NE(out.find("Level1"), std::string::npos) << out;
  EXPECT_TRUE(active("Player/Hammer/Skin/Gold"));
  EXPECT_FALSE(active("Player/Hammer/Skin/Ruby"));
}

}  // namespace
}  // namespace qv::testing
