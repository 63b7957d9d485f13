/*
 * Checks how a request by name changes the clip and loop flag of the manager's audio source, and
 * what is logged when the name or the source is missing.
 */
#include <gtest/gtest.h>

#include "settings/Manager_Music.h"
#include "tests/settings/SettingsFixture.h"

namespace qv::testing {
namespace {

class MusicManagerTest : public SettingsFixture {
 protected:
  MusicManagerTest() {
    jingle = tone("jingle", 1);
    theme = tone("theme", 1);
    manager = &makeConfigured<Manager_Music>("Music", [&](Manager_Music& m, SceneObject& o) {
      o.addComponent<AudioSource>();
      // The second "jingle" has another clip, so finding the first clip on the source proves that
      // the first match wins.
      m.musics = {{"jingle", jingle}, {"theme", theme}, {"jingle", tone("other", 1)}};
    });
    source = manager->musicSource();
  }

  std::shared_ptr<AudioClip> jingle, theme;
  Manager_Music* manager;
  AudioSource* source;
};

// Asking again for the music already set neither restarts it nor changes its loop flag.
TEST_F(MusicManagerTest, TheSameMusicKeepsPlayingAsItWas) {
  manager->ChangeMusic("jingle", false);
  EXPECT_EQ(source->clip(), jingle);
  EXPECT_FALSE(source->loop());
  advance(0.6);
  manager->ChangeMusic("jingle", true);
  EXPECT_FALSE(source->loop());
  // 0.6 + 0.5 = 1.1 s is past the end of the one-second clip; restarted at 0.6, it would be only
  // 0.5 s in.
  advance(0.5);
  EXPECT_FALSE(source->isPlaying());  // a restart would still be playing

  manager->ChangeMusic("theme", true);
  EXPECT_EQ(source->clip(), theme);
  EXPECT_TRUE(source->loop());
  // Two seconds outlast the one-second theme, so only looping can keep it playing.
  advance(2);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->voiceCount(), 1u);
}

TEST_F(MusicManagerTest, AnUnknownNameLogsAndLeavesTheMusicAlone) {
  manager->ChangeMusic("theme", true);
  manager->ChangeMusic("Theme", false);
  EXPECT_EQ(log.count(LogLevel::Error, "Cannot find music with name Theme"), 1);
  EXPECT_EQ(source->clip(), theme);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(MusicManagerTest, WithoutASourceTheRequestIsReported) {
  // Only the component goes; the manager stays, but the fixture's source pointer must not be used
  // after this.
  rt->destroy(*source);
  manager->ChangeMusic("theme", true);
  EXPECT_TRUE(log.contains(LogLevel::Error, "Manager_Music on Music has no AudioSource to play theme on"));
}

}  // namespace
}  // namespace qv::testing
