/*
 * Drives an AudioSource through a runtime on the null backend and checks what it reports after
 * time is stepped by hand. Clips are built in memory, so the tests need neither a sound file nor a
 * sound device. Voices end as game time passes, so each expected state follows from clip length,
 * elapsed frames and time scale. The master volume is reached through AudioOutput's static
 * functions, and its test follows it across a rebuilt runtime.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/audio/NullAudioBackend.h"
#include "tests/platform/audio/AudioFixture.h"

namespace qv::testing {
namespace {

class AudioSourceTest : public AudioFixture {};

TEST_F(AudioSourceTest, ClipsFromSamplesAreConvertedToTheClipFormat) {
  auto clip = tone("beep", 0.5);
  EXPECT_EQ(clip->name(), "beep");
  EXPECT_NEAR(clip->duration(), 0.5, 1e-3);
  EXPECT_EQ(clip->samples().size(), clip->frames() * AudioClip::kChannels);
  EXPECT_EQ(clip->path(), "");
  // Stereo input keeps its frame count at the same rate.
  std::vector<float> stereo(2 * 44100, 0.1f);
  EXPECT_EQ(AudioClip::fromSamples("s", stereo, 2, 44100)->frames(), 44100u);
  // Three samples cannot be split into whole two-channel frames, so the clip is refused rather
  // than cut to one frame.
  std::vector<float> ragged(3, 0.f);
  EXPECT_THROW(AudioClip::fromSamples("bad", ragged, 2, 44100), std::invalid_argument);
  EXPECT_THROW(AudioClip::fromSamples("bad", stereo, 2, 0), std::invalid_argument);
}

// The null backend keeps a voice for the clip's length in game time, which stretches with the time scale.
TEST_F(AudioSourceTest, PlaysForTheClipsLengthInGameTime) {
  AudioSource& s = source();
  s.setClip(tone("half", 0.5));
  s.play();
  EXPECT_TRUE(s.isPlaying());
  advance(0.45);
  EXPECT_TRUE(s.isPlaying());
  advance(0.1);
  EXPECT_FALSE(s.isPlaying());

  rt->time().timeScale = 0.5f;
  s.play();
  frames(48);  // 0.8 s of frames, 0.4 s of game time
  EXPECT_TRUE(s.isPlaying());
  // 48 + 18 frames are 1.1 s, or 0.55 s of game time at half speed, which is past the 0.5 s clip.
  frames(18);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, LoopsUntilStoppedAndOneOffClipsOverlap) {
  AudioSource& s = source();
  s.setClip(tone("loop", 0.25));
  s.setLoop(true);
  s.play();
  s.playOnce(tone("once", 0.5));
  s.playOnce(tone("once", 0.5));
  EXPECT_EQ(s.voiceCount(), 3u);
  // 0.6 s outlasts both 0.5 s one-offs, while the 0.25 s clip has wrapped around twice and still
  // holds its voice.
  advance(0.6);
  EXPECT_EQ(s.voiceCount(), 1u);
  EXPECT_TRUE(s.isPlaying());
  s.stop();
  EXPECT_FALSE(s.isPlaying());

  // One-off clips alone keep the source busy.
  s.playOnce(tone("once", 0.5));
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipOrDisablingStopsTheSound) {
  AudioSource& s = source();
  s.setClip(tone("a", 1));
  s.play();
  s.setClip(s.clip());  // the same clip changes nothing
  EXPECT_TRUE(s.isPlaying());
  s.setClip(tone("b", 1));
  EXPECT_FALSE(s.isPlaying());

  s.play();
  s.playOnce(tone("c", 1));
  s.setEnabled(false);
  EXPECT_FALSE(s.isPlaying());
  s.play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(log.contains(LogLevel::Warning, "AudioSource on Speaker is disabled and cannot play b"));
}

TEST_F(AudioSourceTest, PlayingWithoutAClipWarnsAndPlaysNothing) {
  AudioSource& s = source();
  s.play();
  s.playOnce(nullptr);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(log.count(LogLevel::Warning), 2);
}

TEST_F(AudioSourceTest, PlayOnEnableStartsTheClip) {
  SceneObject& o = scene().createAsleep("Music");
  AudioSource& s = o.addComponent<AudioSource>();
  s.setClip(tone("theme", 1));
  s.setPlayOnEnable(true);
  scene().wake(o);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, MasterVolumeIsClampedReachesTheBackendAndResets) {
  // AudioOutput owns the backend; the raw pointer stays usable because nothing below replaces it.
  auto* backend = new NullAudioBackend();
  AudioOutput::useBackend(std::unique_ptr<AudioBackend>(backend));
  AudioOutput::setMasterVolume(0);
  EXPECT_EQ(AudioOutput::masterVolume(), 0);
  EXPECT_EQ(backend->masterVolume(), 0);
  AudioOutput::setMasterVolume(1.5f);
  EXPECT_EQ(AudioOutput::masterVolume(), 1);
  AudioOutput::setMasterVolume(-2);
  EXPECT_EQ(AudioOutput::masterVolume(), 0);
  AudioOutput::setMasterVolume(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(AudioOutput::masterVolume(), 0);
  EXPECT_TRUE(log.contains(LogLevel::Error, "Audio: the master volume must be a number from 0 to 1; it stays 0"));

  // Resetting first ends the old runtime before the new one is built; a plain assignment would
  // construct the new one while the old still lived.
  rt.reset();
  rt = std::make_unique<Runtime>();
  EXPECT_EQ(AudioOutput::masterVolume(), 1);
  EXPECT_EQ(backend->masterVolume(), 1);
}

}  // namespace
}  // namespace qv::testing
