/*
 * Plays short generated tones through Manager_Audio and counts the voices on two sources: the
 * manager's global one and a separate local one. Effects can be asked for by name or by position,
 * and the two ways differ in their fallback and in how they report a missing clip, so each has its
 * own tests. Time is advanced to let clips end. The last tests cover triggers that pass their
 * sound on to the manager, and which manager is the current one.
 */
#include <gtest/gtest.h>

#include "settings/Behaviour_LocalSoundTrigger.h"
#include "settings/Manager_Audio.h"
#include "tests/settings/SettingsFixture.h"

namespace qv::testing {
namespace {

// A manager on "AudioManager" with its global source; "hit" lasts 0.5 s, "boom" 1 s, and a second
// "hit" (2 s) that the first one hides. Position 2 has no clip.
class AudioManagerTest : public SettingsFixture {
 protected:
  AudioManagerTest() {
    manager = &makeConfigured<Manager_Audio>("AudioManager", [](Manager_Audio& m, SceneObject& o) {
      o.addComponent<AudioSource>();
      m.audios = {{"hit", tone("hit", 0.5)}, {"boom", tone("boom", 1)}, {"silent", nullptr}, {"hit", tone("hit2", 2)}};
    });
    global = manager->globalSource();
    local = &make("Speaker").addComponent<AudioSource>();
  }

  // Raw pointers to objects the runtime owns. A test that destroys one of them must not use its
  // pointer afterwards.
  Manager_Audio* manager;
  AudioSource* global;
  AudioSource* local;
};

TEST_F(AudioManagerTest, ABusySourceDropsOrdinaryEffectsAndOverlapsSimultaneousOnes) {
  for (bool isGlobal : {true, false}) {
    SCOPED_TRACE(isGlobal ? "global" : "local");
    AudioSource* target = isGlobal ? global : local;
    // The third argument asks for overlap. Without it a busy source ignores the request, so "boom"
    // adds no voice here but does with `true` below.
    manager->PlaySFX("hit", isGlobal, false, local);
    manager->PlaySFX("boom", isGlobal, false, local);  // dropped, not queued
    EXPECT_EQ(target->voiceCount(), 1u);
    manager->PlaySFX("boom", isGlobal, true, local);
    EXPECT_EQ(target->voiceCount(), 2u);
    EXPECT_EQ((isGlobal ? local : global)->voiceCount(), 0u);

    // The first "hit" (0.5 s) was the one played; the boom ends at 1 s; then the source is free.
    advance(0.6);
    // Only the boom is left at 0.6 s. Had the name found the 2 s clip instead, two voices would
    // still be sounding.
    EXPECT_EQ(target->voiceCount(), 1u);
    advance(0.5);
    EXPECT_FALSE(target->isPlaying());
    manager->PlaySFX("boom", isGlobal, false, local);
    EXPECT_EQ(target->voiceCount(), 1u);
    // Silences the source, since the next pass expects no voices on the one it does not use.
    target->stop();
  }
}

TEST_F(AudioManagerTest, ByNameWithoutALocalSourceTheGlobalOneStandsIn) {
  manager->PlaySFX("hit", false, false, nullptr);
  EXPECT_TRUE(global->isPlaying());
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(AudioManagerTest, UnknownNamesAndMissingSourcesLogTheirTexts) {
  for (bool isGlobal : {true, false}) {
    manager->PlaySFX("nope", isGlobal, true, local);
    manager->PlaySFX("silent", isGlobal, true, local);
  }
  // One error from the global pass and one from the local pass.
  EXPECT_EQ(log.count(LogLevel::Error, "AudioClip nope não foi encontrado!"), 2);
  // By name, an entry without a clip is reported just like a name that is not in the list.
  EXPECT_EQ(log.count(LogLevel::Error, "AudioClip silent não foi encontrado!"), 2);
  EXPECT_FALSE(global->isPlaying());
  EXPECT_FALSE(local->isPlaying());

  // With no source at all the missing source is reported first, even for an unknown name.
  log.clear();
  // Removes the source that stands in when no local one is given.
  rt->destroy(*global);
  manager->PlaySFX("nope", false, false, nullptr);
  EXPECT_EQ(log.count(LogLevel::Error, "Local Audio Source não especificado/encontrado."), 1);
  // The total is one, so the unknown name was not reported as well.
  EXPECT_EQ(log.count(LogLevel::Error), 1);
  manager->PlaySFX("hit", true, false, nullptr);
  EXPECT_TRUE(log.contains(LogLevel::Error, "Manager_Audio on AudioManager has no AudioSource for global effects; hit is not played"));
}

TEST_F(AudioManagerTest, ByPositionHasNoGlobalFallbackAndReportsAnEmptyClipAsInformation) {
  // Position 2 is in the list but has no clip, which is logged as information and not as an error.
  manager->PlaySFX(2, true, false, nullptr);
  EXPECT_EQ(log.count(LogLevel::Info, "Cannot find AudioClip of id 2 at AudioManager"), 1);

  // Unlike the call by name, a missing local source is an error here and the global one stays
  // silent.
  manager->PlaySFX(0, false, false, nullptr);
  EXPECT_EQ(log.count(LogLevel::Error, "Local Audio Source não especificado/encontrado."), 1);
  EXPECT_FALSE(global->isPlaying());

  manager->PlaySFX(0, false, false, local);
  manager->PlaySFX(1, false, false, local);  // dropped while busy
  // Position 3 is the second "hit", which a lookup by name does not reach.
  manager->PlaySFX(3, true, false, nullptr);
  EXPECT_EQ(local->voiceCount(), 1u);
  EXPECT_EQ(global->voiceCount(), 1u);

  // The list has positions 0 to 3, so 4 is one past the end and -1 is before it. Both calls allow
  // overlap, so a clip played by mistake would raise the voice count below.
  manager->PlaySFX(4, true, true, nullptr);
  manager->PlaySFX(-1, true, true, nullptr);
  EXPECT_TRUE(log.contains(LogLevel::Error, "Manager_Audio on AudioManager: there is no audio at position 4 (the list has 4)"));
  EXPECT_EQ(global->voiceCount(), 1u);
}

TEST_F(AudioManagerTest, LocalTriggersPlayOnTheirSourceOrTheGlobalOne) {
  // The trigger plays "hit" as soon as it wakes, so the source is already busy for the calls that
  // follow.
  auto& withSource = makeConfigured<Behaviour_LocalSoundTrigger>("Door", [&](Behaviour_LocalSoundTrigger& t, SceneObject&) {
    t.setLocalAudioSource(local);
    t.setGlobalSoundName("hit");
    t.setPlayOnWake(true);
  });
  EXPECT_EQ(local->voiceCount(), 1u);
  withSource.PlayLocalSound("boom");  // dropped: the source is busy
  withSource.PlayLocalSoundSimultaneous("boom");
  EXPECT_EQ(local->voiceCount(), 2u);

  auto& bare = makeConfigured<Behaviour_LocalSoundTrigger>("Bell", [](Behaviour_LocalSoundTrigger& t, SceneObject&) {
    t.setGlobalSoundName("boom");
  });
  // Without an argument the trigger plays its configured name, and having no source of its own it
  // uses the global one.
  bare.PlayLocalSound();
  EXPECT_EQ(global->voiceCount(), 1u);
  EXPECT_EQ(log.count(LogLevel::Error), 0);

  // Triggers look for the manager when they play, so one that outlives it logs an error.
  rt->destroy(manager->object());
  bare.PlayLocalSound("hit");
  EXPECT_TRUE(log.contains(LogLevel::Error, "Behaviour_LocalSoundTrigger on Bell: there is no Manager_Audio to play hit"));
}

TEST_F(AudioManagerTest, ALaterManagerReplacesTheEarlierOne) {
  EXPECT_EQ(Manager_Audio::instance.get(), manager);
  // The newest manager becomes the instance although the first still exists.
  auto& second = make("Other").addComponent<Manager_Audio>();
  EXPECT_EQ(Manager_Audio::instance.get(), &second);
}

}  // namespace
}  // namespace qv::testing
