// The menu as a player meets it, played by the built `qorva` program: the settings panel (the
// switches kept in the prefs store and followed by the level Play starts) and the secret-code
// screen that opens the debugger.
#include "tests/game/MenuFixture.h"

namespace qv::testing {
namespace {

TEST_F(Menu, TheSettingsPanelKeepsEverySwitchAndTheLevelFollowsThem) {
  play(30, kOpenSettings);
  EXPECT_TRUE(active("SettingsPanel/Panel"));
  // A new player has everything on and the joystick.
  EXPECT_EQ((*component("SettingsPanel/Panel/Sound/Toggle", "UiToggle"))["fields"]["isOn"], true);
  EXPECT_EQ((*component("SettingsPanel/Panel/Music/Toggle", "UiToggle"))["fields"]["isOn"], true);
  EXPECT_TRUE(active("SettingsPanel/Panel/Joystick/Mark"));
  EXPECT_FALSE(active("SettingsPanel/Panel/Touch/Mark"));

  play(260, kOpenSettings + tap(10, kToggleX, kSoundY) + tap(15, kToggleX, kMusicY) + tap(20, kToggleX, kVibrationY) +
                tap(25, kTouchX, kControlsY) + tap(30, kCodeX, kCloseY) + click(40, "Canvas/PlayButton"));
  EXPECT_EQ(pref("SOUND_ENABLED"), 0);
  EXPECT_EQ(pref("VIBRATION_ENABLED"), 0);
  EXPECT_EQ(pref("MUSIC_ENABLED"), 0);
  EXPECT_EQ(pref("hammerControl"), "Touch");
  // Level 1 started with the touch rig and its music source off.
  ASSERT_NE(out.find("Level1"), std::string::npos) << out;
  EXPECT_TRUE(active("PlayerTouch/Body"));
  EXPECT_FALSE(active("Player/Body"));
  EXPECT_EQ((*component("Game/Music", "AudioSource"))["enabled"], false);

  // Switched back on from the menu of the next run, the toggles show the kept state first.
  play(60, kOpenSettings + tap(10, kToggleX, kMusicY));
  EXPECT_EQ((*component("SettingsPanel/Panel/Sound/Toggle", "UiToggle"))["fields"]["isOn"], false);
  EXPECT_EQ((*component("SettingsPanel/Panel/Music/Toggle", "UiToggle"))["fields"]["isOn"], true);
  EXPECT_EQ(pref("MUSIC_ENABLED"), 1);
  EXPECT_TRUE(active("SettingsPanel/Panel/Touch/Mark"));
}

TEST_F(Menu, TheRightSecretCodeFromTheSettingsOpensTheDebuggerAndAWrongOneNothing) {
  useProjectWithKnownCode();
  const std::string typeCode = "\"event\": \"call\", \"object\": \"QorvaSecretCode/Backdrop/Input\", "
                               "\"component\": \"UiInputField\", \"op\": \"setText\", \"arg\": ";
  play(40, kOpenSettings + tap(10, kCodeX, kCodeY) + at(15, typeCode + "\"menu-tset\"") +
               click(17, "QorvaSecretCode/Backdrop/Confirm"));
  EXPECT_FALSE(active("QorvaSecretCode"));
  EXPECT_EQ(object("QorvaDebugger"), nullptr);

  play(40, kOpenSettings + tap(10, kCodeX, kCodeY) + at(15, typeCode + "\"menu-test\"") +
               click(17, "QorvaSecretCode/Backdrop/Confirm"));
  EXPECT_FALSE(active("QorvaSecretCode"));
  EXPECT_TRUE(active("QorvaDebugger"));
}

}  // namespace
}  // namespace qv::testing
