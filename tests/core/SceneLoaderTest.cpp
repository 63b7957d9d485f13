/*
 * Checks which scene a loader component brings up next, with and without a scene sequencer, and
 * how it treats a start delay and an index outside the build. Tests put the scene manager on a
 * known scene, ask the loader to move on and run frames until its load is done. Results are read
 * from the fixture's list of loaded names, which gains an entry for a reload too.
 */
#include <gmock/gmock.h>

#include "core/Behaviour_SceneLoader.h"
#include "tests/core/SequencerFixture.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;

class SceneLoader : public SequencerFixture {
 protected:
  // Runs frames until the loader's load has switched.
  void settleLoader(const Behaviour_SceneLoader& l, double seconds = 0.1) {
    advance(seconds);
    for (int i = 0; i < 100 && l.asyncLoad() && !l.asyncLoad()->done; ++i) frames(1);
  }
  Behaviour_SceneLoader& makeLoader(const std::function<void(Behaviour_SceneLoader&)>& setup = {}) {
    SceneObject& o = make("Loader");
    o.keepAcrossLoads();
    // The object is inactive while the component is added and set up, so loadOnStart, sceneId and
    // loadDelay hold their values before it is activated.
    o.setActive(false);
    auto& l = o.addComponent<Behaviour_SceneLoader>();
    if (setup) setup(l);
    o.setActive(true);
    return l;
  }
};

TEST_F(SceneLoader, WithoutASequencerTheLoopWalksBuildIndicesSkippingIndexZero) {
  Behaviour_SceneLoader& l = makeLoader();
  EXPECT_EQ(l.maxSceneId, 7);
  scenes->load(7);  // the last scene of the build
  frames(1);
  // Menu is index 7, the maximum, so the loop wraps to 1 (A0) and not to 0 (Start). From A1, index
  // 2, it simply goes on to 3 (B0).
  l.LoopContinueScene();
  settleLoader(l);
  scenes->load(2);
  frames(1);
  l.LoopContinueScene();
  settleLoader(l);
  EXPECT_THAT(loaded, ElementsAre("Menu", "A0", "A1", "B0"));
}

TEST_F(SceneLoader, WithASequencerTheLoopAsksItForTheNextScene) {
  Manager_Scene& m = makeSequencer();
  Behaviour_SceneLoader& l = makeLoader();
  frames(1);
  scenes->load(7);
  frames(1);
  // By build index A0 would follow Menu. A1 comes instead because the sequencer goes on from its
  // own position in sequence A, whatever scene was loaded directly.
  l.LoopContinueScene();
  settle();
  EXPECT_THAT(loaded, ElementsAre("Menu", "A1"));
  EXPECT_EQ(m.currentSceneIndex(), 1);
  l.CompleteCurrentSceneOnManager();
  EXPECT_EQ(m.currentSequenceIndex(), 1);
}

TEST_F(SceneLoader, LoadOnStartWaitsTheDelay) {
  Behaviour_SceneLoader& l = makeLoader([](Behaviour_SceneLoader& b) {
    b.loadOnStart = true;
    b.sceneId = 1;
    b.loadDelay = 2;
  });
  advance(1.9);
  EXPECT_EQ(l.asyncLoad(), nullptr);
  advance(0.2);
  ASSERT_NE(l.asyncLoad(), nullptr);
  settleLoader(l);
  EXPECT_THAT(loaded, ElementsAre("A0"));
}

TEST_F(SceneLoader, RestartReloadsTheActiveSceneAndABadIndexIsRefused) {
  Behaviour_SceneLoader& l = makeLoader();
  scenes->load("B0");
  frames(1);
  l.RestartCurrentScene();
  settleLoader(l);
  EXPECT_THAT(loaded, ElementsAre("B0", "B0"));
  l.LoadSceneNew(42);
  frames(2);
  EXPECT_TRUE(log.contains(LogLevel::Error, "Behaviour_SceneLoader on Loader: there is no scene 42 in the build of 8"));
}

}  // namespace
}  // namespace qv::testing
