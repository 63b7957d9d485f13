/*
 * Loads authored scene JSON from a temporary project and checks that sounds and vibrations play on
 * waking and through button hooks. The fixture writes the project file, both scenes and one sound,
 * then opens the project with a registry that knows the component types. Each test loads one scene
 * by name and reads the door's audio source, the recorded haptic requests and the error log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/haptics/Haptics.h"
#include "platform/scenes/SceneApi.h"
#include "platform/ui/RegisterUi.h"
#include "platform/ui/UiButton.h"
#include "settings/Manager_Audio.h"
#include "settings/Manager_Haptic.h"
#include "tests/settings/SettingsFixture.h"

namespace qv::testing {
namespace {

namespace fs = std::filesystem;

// The settings components as a designer writes them: clips by project path, sources by reference,
// haptic kinds by name, and a hook that plays a vibration.
const char* kScene = R"({"objects": [
  {"name": "Audio", "components": [
    {"type": "AudioSource"},
    {"type": "Manager_Audio", "fields": {"audios": [{"_name": "hit", "clip": {"asset": "audio/hit.wav"}}]}}]},
  {"name": "Haptics", "components": [
    {"type": "Manager_Haptic", "fields": {"_vibrations": [{"_name": "bump", "_type": "HeavyImpact", "_alsoRumble": true}]}}]},
  {"name": "Door", "components": [
    {"type": "AudioSource"},
    {"type": "Behaviour_LocalSoundTrigger", "fields": {"_localAudioSource": {"ref": "Door"}, "_globalSoundName": "hit", "_playOnWake": true}},
    {"type": "Behaviour_Haptic", "fields": {"_haptic": "bump", "_playOnEnable": true}}]}
]})";

// Buttons whose hooks name the sound and the vibration to play; the components' own names play
// nothing, so what is heard and felt can only come from the listeners' arguments.
const char* kNamedScene = R"({"objects": [
  {"name": "Audio", "components": [
    {"type": "AudioSource"},
    {"type": "Manager_Audio", "fields": {"audios": [{"_name": "coin", "clip": {"asset": "audio/hit.wav"}}]}}]},
  {"name": "Haptics", "components": [
    {"type": "Manager_Haptic", "fields": {"_vibrations": [{"_name": "bump", "_type": "HeavyImpact"}]}}]},
  {"name": "Door", "components": [
    {"type": "AudioSource"},
    {"type": "Behaviour_LocalSoundTrigger", "fields": {"_localAudioSource": {"ref": "Door"}, "_globalSoundName": "none"}},
    {"type": "Behaviour_Haptic", "fields": {"_haptic": "none"}}]},
  {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
    {"name": "Knock", "components": [{"type": "UiRect"}, {"type": "UiButton", "fields": {"OnClick": [
      {"target": {"ref": "Door"}, "op": "PlayLocalSound", "arg": "coin"},
      {"target": {"ref": "Door"}, "op": "PlayHaptic", "arg": "bump"}]}}]}]}
]})";

class SettingsScene : public SettingsFixture {
 protected:
  SettingsScene() {
    // The process id and the test name keep runs in parallel from sharing a folder. The test info
    // is available because the fixture is constructed while its test is current.
    folder = fs::temp_directory_path() / ("qorva-settings-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder / "scenes");
    fs::create_directories(folder / "audio");
    // Both scenes refer to this sound by its path inside the project, so the copy must keep the
    // same relative path.
    fs::copy_file(fs::path(QORVA_ASSETS) / "audio/hit.wav", folder / "audio/hit.wav");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the project is opened.
    std::ofstream(folder / "project.json") << R"({"scenes": ["Level", "Named"]})";
    std::ofstream(folder / "scenes/Level.json") << kScene;
    std::ofstream(folder / "scenes/Named.json") << kNamedScene;
    // The base fixture registers only audio and settings types; the "Named" scene also needs the
    // canvas, rect and button.
    registerUiComponents(registry);
    manager = openScenes(*rt, ProjectFiles::open(folder.string()), registry);
  }
  ~SettingsScene() override {
    // Released by hand so that the scenes are let go before their files are deleted. The runtime
    // they were opened on belongs to the base class and outlives them.
    manager.reset();
    fs::remove_all(folder);
  }

  fs::path folder;
  OpenScenes manager;
};

TEST_F(SettingsScene, AuthoredManagersAndTriggersPlayWhenTheSceneWakes) {
  manager->load("Level");
  ASSERT_TRUE(Manager_Audio::instance);
  ASSERT_EQ(Manager_Audio::instance->audios.size(), 1u);
  // The clip keeps its project path, not the absolute path in the temporary folder.
  EXPECT_EQ(Manager_Audio::instance->audios[0].clip->path(), "audio/hit.wav");
  // The manager supplies the clip for "hit", but the trigger plays it on the door's own source, so
  // the global source stays silent.
  EXPECT_TRUE(rt->findObject("Door")->getComponent<AudioSource>()->isPlaying());
  EXPECT_FALSE(Manager_Audio::instance->globalSource()->isPlaying());

  ASSERT_EQ(Haptics::requests().size(), 1u);
  // "bump" is resolved through the manager when the door's behaviour is enabled, and the kind is
  // read from its name in the JSON.
  EXPECT_EQ(Haptics::requests()[0].kind, HapticKind::HeavyImpact);
  EXPECT_TRUE(Haptics::requests()[0].alsoRumble);
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(SettingsScene, HooksPlayTheSoundAndTheVibrationTheyName) {
  manager->load("Named");
  // Neither door component is set to play by itself, so whatever follows comes from the click.
  EXPECT_TRUE(Haptics::requests().empty());
  rt->findObject("Canvas/Knock")->getComponent<UiButton>()->click();
  EXPECT_TRUE(rt->findObject("Door")->getComponent<AudioSource>()->isPlaying());
  ASSERT_EQ(Haptics::requests().size(), 1u);
  EXPECT_EQ(Haptics::requests()[0].kind, HapticKind::HeavyImpact);
  // Using the behaviour's own name, "none", in place of the argument would log an error, since the
  // manager has no such entry.
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace qv::testing
