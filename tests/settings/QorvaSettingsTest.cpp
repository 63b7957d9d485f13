// The sound and vibration switches: loaded after the first scene, applied to the master volume and
// the haptics switch, written together on every switch, and the two toggles that show them.
#include <gtest/gtest.h>

#include "core/Extension_Prefs.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UiToggle.h"
#include "settings/QorvaSettings.h"
#include "tests/settings/DebuggerFixture.h"

namespace qv::testing {
namespace {

const char* kTwoSoundToggles = R"({"objects": [{"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
  {"name": "SoundA", "components": [{"type": "UiRect"}, {"type": "UiToggle"}, {"type": "View_AudioMuteToggle"}]},
  {"name": "SoundB", "components": [{"type": "UiRect"}, {"type": "UiToggle"}, {"type": "View_AudioMuteToggle"}]},
  {"name": "Vibration", "components": [{"type": "UiRect"}, {"type": "UiToggle"}, {"type": "View_VibrationToggle"}]}]}]})";

using Settings = DebuggerFixture;

UiToggle& toggle(Runtime& rt, const std::string& name) { return *rt.findObject("Canvas/" + name)->getComponent<UiToggle>(); }

TEST_F(Settings, AFreshInstallIsOnEverywhereAndWritesNothingUntilTheFirstSwitch) {
  open({{"Level", kTwoSoundToggles}});
  manager->load("Level");  // the start-up hooks run here
  frames(1);
  EXPECT_TRUE(QorvaSettings::soundEnabled());
  EXPECT_TRUE(QorvaSettings::vibrationEnabled());
  EXPECT_TRUE(toggle(*rt, "SoundA").isOn());
  EXPECT_TRUE(toggle(*rt, "Vibration").isOn());
  EXPECT_FALSE(Prefs::store().hasKey(QorvaSettings::SOUND_KEY));
  EXPECT_FALSE(Prefs::store().hasKey(QorvaSettings::VIBRATION_KEY));

  toggle(*rt, "SoundA").setIsOn(false);  // a player's tap
  EXPECT_FALSE(QorvaSettings::soundEnabled());
  EXPECT_EQ(AudioOutput::masterVolume(), 0.0f);
  // Both keys are written on either switch.
  EXPECT_FALSE(Extension_Prefs::GetBool(QorvaSettings::SOUND_KEY));
  EXPECT_TRUE(Extension_Prefs::GetBool(QorvaSettings::VIBRATION_KEY));
}

TEST_F(Settings, TwoSoundTogglesEachFlipTheSettingWhateverTheyShow) {
  open({{"Level", kTwoSoundToggles}});
  manager->load("Level");
  frames(1);
  toggle(*rt, "SoundA").setIsOn(false);
  EXPECT_FALSE(QorvaSettings::soundEnabled());
  // B still shows on; its change (to off) flips the setting back on.
  EXPECT_TRUE(toggle(*rt, "SoundB").isOn());
  toggle(*rt, "SoundB").setIsOn(false);
  EXPECT_TRUE(QorvaSettings::soundEnabled());
  EXPECT_EQ(AudioOutput::masterVolume(), 1.0f);
}

TEST_F(Settings, StoredSwitchesAreAppliedAtStartAndShownByTheToggles) {
  Extension_Prefs::SetBool(QorvaSettings::SOUND_KEY, false);
  Prefs::store().setInt(QorvaSettings::VIBRATION_KEY, 2);  // not exactly 1: reads false
  open({{"Level", kTwoSoundToggles}});
  manager->load("Level");
  frames(1);
  EXPECT_EQ(AudioOutput::masterVolume(), 0.0f);
  EXPECT_FALSE(Haptics::enabled());
  EXPECT_FALSE(toggle(*rt, "SoundA").isOn());
  EXPECT_FALSE(toggle(*rt, "Vibration").isOn());
}

TEST_F(Settings, SwitchingVibrationOnVibratesOnceAndOffDoesNot) {
  QorvaSettings::LoadPrefs();
  Haptics::clearRequests();
  QorvaSettings::SwitchVibration();  // off
  EXPECT_FALSE(Haptics::enabled());
  EXPECT_TRUE(Haptics::requests().empty());
  QorvaSettings::SwitchVibration();  // on
  EXPECT_TRUE(Haptics::enabled());
  ASSERT_EQ(Haptics::requests().size(), 1u);
  EXPECT_TRUE(Haptics::requests()[0].plain);
  EXPECT_TRUE(Haptics::requests()[0].played);
}

TEST_F(Settings, AToggleWithoutItsWidgetSaysSoOnItsFirstFrame) {
  open({{"Level", R"({"objects": [{"name": "Bare", "components": [{"type": "View_VibrationToggle"}]}]})"}});
  manager->load("Level");
  frames(1);
  EXPECT_TRUE(log.contains(LogLevel::Error, "View_VibrationToggle on Bare needs a UiToggle on the same object"));
}

}  // namespace
}  // namespace qv::testing
