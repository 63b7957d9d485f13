#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "platform/audio/MixerAudioBackend.h"
#include "tests/platform/audio/AudioFixture.h"

namespace qv::testing {
namespace {

// Real sound through SDL2_mixer on SDL's dummy driver: the mixer opens, plays a chunk to its end
// in wall time and takes the master volume, with no sound device.
class MixerTest : public AudioFixture {
 protected:
  MixerTest() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  ~MixerTest() override { AudioOutput::useBackend(nullptr); }
};

TEST_F(MixerTest, PlaysAGeneratedClipToItsEnd) {
  std::string error;
  auto mixer = MixerAudioBackend::open(error);
  if (!mixer) GTEST_SKIP() << "the mixer cannot open even on the dummy driver: " << error;
  AudioOutput::useBackend(std::move(mixer));

  auto hit = AudioClip::loadFile(std::string(QORVA_ASSETS) + "/audio/hit.wav", error);
  ASSERT_TRUE(hit) << error;
  AudioSource& s = source();
  s.setClip(hit);
  s.play();
  s.playOnce(hit);
  EXPECT_EQ(s.voiceCount(), 2u);

  // The dummy device consumes samples in real time; the bound only keeps a broken mixer from hanging.
  for (int waited = 0; s.isPlaying() && waited < 5000; waited += 10) SDL_Delay(10);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(log.count(LogLevel::Error), 0);

  AudioOutput::setMasterVolume(0);
  EXPECT_EQ(Mix_MasterVolume(-1), 0);
  AudioOutput::setMasterVolume(1);
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
}

}  // namespace
}  // namespace qv::testing
