// A windowed run installs its sound before the first scene wakes: a sound that
// scene starts at once is still playing once the window runs. (Installing the
// mixer later ends every voice of the silent backend.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "runner/PlaySession.h"
#include "apps/qorva/Registration.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "tests/apps/qorva/RunProgram.h"

namespace qv::testing {
namespace {

TEST(PlaySessionSound, TheFirstScenesSoundPlaysInTheWindow) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  TempFolder dir;
  app::PlayOptions options;
  options.project = QORVA_FIXTURES "/sound";
  options.prefs = dir.file("prefs.db");
  app::registerAllComponents();
  std::ostringstream err;
  {
    app::PlaySession session(options, err);
    session.setWindowOptions({.offscreen = true});
    ASSERT_TRUE(session.start()) << err.str();
    std::string why;
    if (!session.runWindowed(3, why)) GTEST_SKIP() << "no offscreen window: " << why;
    if (AudioOutput::backend().name() != "sdl_mixer") GTEST_SKIP() << "the mixer cannot open on the dummy driver";
    SceneObject* music = session.runtime().findObject("Music");
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->getComponent<AudioSource>()->isPlaying());
  }
  AudioOutput::useBackend(nullptr);
}

}  // namespace
}  // namespace qv::testing
