// The menu's tips and the hammer's look on the settings panel, played by the built `qorva`
// program: each launch is a run on the same prefs store, the wall clock set by `--clock`.
#include "tests/game/MenuFixture.h"

namespace qv::testing {
namespace {

constexpr int kGotItX = 890, kGotItY = 320;           // the tip card's button
constexpr int kLookY = 1520, kSteelX = 290, kGoldX = 540, kRubyX = 790;  // the panel's look row

class MenuTips : public Menu {
 protected:
  // One launch on `day` (of March 2026, at noon UTC), a tap on "Got it" when `pass`.
  void launch(int day, bool pass) {
    char clock[32];
    std::snprintf(clock, sizeof clock, "--clock=2026-03-%02dT12:00:00Z", day);
    play(20, pass ? tap(10, kGotItX, kGotItY) : "", {clock, "--utc-offset", "+00:00"});
  }
  // Which tip the card shows, "" when the card is hidden.
  std::string shown() const {
    if (!active("Tips/Card")) return "";
    std::string which;
    for (const char* tip : {"Swing", "CheckPoint", "Looks"})
      if (active(std::string("Tips/Card/") + tip)) which += tip;
    return which;
  }
};

TEST_F(MenuTips, TheSwingTipOfAPlayerWhoChoseTouchTellsOfTheFinger) {
  ASSERT_EQ(runQorvaProgram({"prefs", "set", "hammerControl", "string", "Touch", "--prefs", dir.file("p.db")}).status, 0);
  launch(10, false);
  EXPECT_EQ(shown(), "Swing");
  EXPECT_TRUE(active("Tips/Card/Swing/Touch"));
  EXPECT_FALSE(active("Tips/Card/Swing/Stick"));
}

// One tip a launch until each was passed, none while the last pass is under three days old
// (each such launch counted as a pass, so the date moves on), then the first one again.
TEST_F(MenuTips, EachLaunchShowsTheNextTipUntilAllWerePassedThenNoneForThreeDays) {
  launch(10, false);
  EXPECT_EQ(shown(), "Swing");
  // How to swing is told for the control in use, the joystick until another is chosen.
  EXPECT_TRUE(active("Tips/Card/Swing/Stick"));
  EXPECT_FALSE(active("Tips/Card/Swing/Touch"));
  EXPECT_TRUE(pref("hammerTips_amount").is_null());
  launch(10, true);  // not passed last time: the first tip again, passed now
  EXPECT_EQ(shown(), "");
  EXPECT_EQ(pref("hammerTips_amount"), 1);
  EXPECT_FALSE(pref("hammerTips_lowBits").is_null());

  launch(11, true);
  EXPECT_EQ(pref("hammerTips_amount"), 2);
  launch(11, false);
  EXPECT_EQ(shown(), "Looks");
  launch(11, true);
  EXPECT_EQ(pref("hammerTips_amount"), 3);

  launch(13, false);  // two days after the last pass
  EXPECT_EQ(shown(), "");
  EXPECT_EQ(pref("hammerTips_amount"), 4);
  launch(15, false);  // two days after the counted launch, four after the last tip
  EXPECT_EQ(shown(), "");
  launch(18, false);  // a frame under three days after that pass (it was counted a frame in)
  EXPECT_EQ(shown(), "");
  launch(22, false);  // four days after
  EXPECT_EQ(shown(), "Swing");
}

class MenuLook : public Menu {
 protected:
  void lookRow(const std::string& chosen) {
    for (const char* look : {"Steel", "Gold", "Ruby"})
      EXPECT_EQ(active(std::string("SettingsPanel/Panel/Look/") + look + "/Mark"), chosen == look) << look;
  }
  json owned(const std::string& look) const {
    const json* c = component("SettingsPanel/Panel/Look/" + look, "Behaviour_VLM_LookButton");
    return c ? (*c)["state"]["owned"] : json();
  }
};

// The look row offers only what the player owns; the choice is kept, put in use in the store
// and worn by the hammer of the level Play starts in the next run.
TEST_F(MenuLook, TheChosenOwnedLookIsKeptAndWornInTheNextLaunchsLevel) {
  play(30, kOpenSettings + tap(15, kGoldX, kLookY));
  EXPECT_EQ(owned("Steel"), true);
  EXPECT_EQ(owned("Gold"), false);
  EXPECT_TRUE(active("SettingsPanel/Panel/Look/Gold/Lock"));
  EXPECT_EQ(pref("hammerLook"), "steel");  // the store's steel in use, announced at the start
  lookRow("Steel");

  auto set = runQorvaProgram({"prefs", "set", "coins", "float", "100", "--prefs", dir.file("p.db")});
  ASSERT_EQ(set.status, 0) << set.err;
  const std::string gold = "StoreScreen/Skins/Row/Gold Item View/";
  play(60, click(5, "Canvas/StoreButton") + click(10, gold + "Buy") + click(15, "StoreScreen/Close") +
               tap(20, 890, 1805) + tap(30, kGoldX, kLookY) + tap(40, kRubyX, kLookY));
  EXPECT_EQ(owned("Gold"), true);
  EXPECT_FALSE(active("SettingsPanel/Panel/Look/Gold/Lock"));
  EXPECT_EQ(pref("hammerLook"), "gold");  // the ruby is not owned: its tap did nothing
  lookRow("Gold");
  EXPECT_NE(pref("gold_hammers").get<std::string>().find("\"isSelected\":true"), std::string::npos);
  EXPECT_NE(pref("steel_hammers").get<std::string>().find("\"isSelected\":false"), std::string::npos);

  play(120, click(5, "Canvas/PlayButton"));
  ASSERT_NE(out.find("Level1"), std::string::npos) << out;
  EXPECT_TRUE(active("Player/Hammer/Skin/Gold"));
  EXPECT_FALSE(active("Player/Hammer/Skin/Ruby"));
  EXPECT_FALSE(active("Player/Hammer/Skin/Steel"));
}

// A skin put in use on the store screen is the settings panel's choice too, and the level started
// on its own (no store) still wears the kept look.
TEST_F(MenuLook, TheStoreScreensUseIsTheChoiceAndALevelOnItsOwnWearsIt) {
  auto set = runQorvaProgram({"prefs", "set", "coins", "float", "100", "--prefs", dir.file("p.db")});
  ASSERT_EQ(set.status, 0) << set.err;
  const std::string ruby = "StoreScreen/Skins/Row/Ruby Item View/";
  play(40, click(5, "Canvas/StoreButton") + click(10, ruby + "Buy") + click(15, ruby + "Use") +
               click(20, "StoreScreen/Close") + tap(25, 890, 1805));
  EXPECT_EQ(pref("hammerLook"), "ruby");
  lookRow("Ruby");

  play(10, "", {"--scene", "Level3"});
  EXPECT_TRUE(active("Player/Hammer/Skin/Ruby"));
  EXPECT_FALSE(active("Player/Hammer/Skin/Gold"));
}

}  // namespace
}  // namespace qv::testing
