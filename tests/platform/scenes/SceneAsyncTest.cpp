/*
 * Checks when a scene switch takes effect and what survives it, for loads started inside and
 * outside a frame. loadAsync returns a handle at once; frames then move it along until done is
 * set, with failed and error telling how it ended. The tests hold Ref values to scenes and
 * components, which turn false once their target is destroyed, to see which side of the switch
 * they are on. runUntilDone supplies the frames and picks between waiting for the worker and
 * finishing in the asking frame.
 */
#include <chrono>
#include <thread>

#include <gmock/gmock.h>

#include "tests/platform/scenes/SceneFixture.h"

namespace qv::testing {
namespace {

class SceneAsync : public SceneFiles {
 protected:
  // Runs frames until the handle is done, recording the progress seen after each frame. The load
  // ends in the frame that asked for it unless `threaded`: then the worker's own pace decides.
  std::vector<float> runUntilDone(const LoadHandle& h, bool threaded = false) {
    manager->setLoadsEndInTheirFrame(!threaded);
    std::vector<float> seen;
    // The bound turns a load that never finishes into a failed check on done instead of a hang.
    // The pause of 1 ms per frame gives the reading thread up to about two seconds.
    for (int i = 0; i < 2000 && !h.done; ++i) {
      frames(1);
      seen.push_back(h.progress);
      if (threaded && !h.done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return seen;
  }
};

// Scripted runs need the switch in the same frame every time, however slow the reader.
TEST_F(SceneAsync, LoadsCanBeMadeToEndInTheFrameThatAskedForThem) {
  open().load("Level2");
  manager->setLoadsEndInTheirFrame(true);
  for (const char* name : {"Level1", "Level2", "Level1"}) {
    auto h = manager->loadAsync(name);
    frames(1);
    ASSERT_TRUE(h->done) << name;
    EXPECT_FALSE(h->failed) << h->error;
    EXPECT_EQ(rt->activeScene()->name(), name);
  }
}

TEST_F(SceneAsync, ReplaceSwitchesAtTheEndOfAFrameAndKeepsPersistentObjects) {
  open().load("Level2");
  SceneObject* keeper = rt->findObject("Keeper");
  ASSERT_TRUE(keeper);
  EXPECT_TRUE(keeper->scene().persistent());
  Ref<Scene> level2 = rt->findScene("Level2");
  int loaded = 0;
  Scene* announced = nullptr;
  manager->sceneLoaded += Delegate<void(Scene&)>::lambda([&](Scene& s) {
    ++loaded;
    announced = &s;
    // Seen from the listener, the switch has happened.
    EXPECT_EQ(rt->activeScene(), &s);
    EXPECT_FALSE(level2);
  });
  // The two frames move this above zero again, so the zero found after the load can only come from
  // the switch.
  rt->time().sinceSceneLoad = 0;
  frames(2);

  auto h = manager->loadAsync("Level1");
  EXPECT_FALSE(h->done);
  EXPECT_EQ(rt->findObject("Player"), nullptr);
  std::vector<float> seen = runUntilDone(*h, /*threaded=*/true);
  ASSERT_TRUE(h->done);
  EXPECT_FALSE(h->failed) << h->error;
  EXPECT_FLOAT_EQ(h->progress, 1);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // The last entry is left out because it belongs to the frame that finished the load, where
  // progress jumps to 1. Until then it stays at or below 0.9.
  for (size_t i = 0; i + 1 < seen.size(); ++i) EXPECT_LE(seen[i], 0.9f);

  EXPECT_EQ(loaded, 1);
  ASSERT_TRUE(announced);
  EXPECT_EQ(announced->name(), "Level1");
  EXPECT_EQ(rt->activeScene()->name(), "Level1");
  EXPECT_FALSE(level2);                               // the old scene is gone
  EXPECT_EQ(rt->findObject("Keeper"), keeper);         // the persistent one stays
  EXPECT_DOUBLE_EQ(rt->time().sinceSceneLoad, 0);      // reset at the switch
  frames(1);
  EXPECT_EQ(loaded, 1);
  EXPECT_GT(rt->time().sinceSceneLoad, 0);
}

TEST_F(SceneAsync, ASecondSingletonRemovesItselfDuringTheLoad) {
  open().load("Level2");
  Ref<Keeper> first = Keeper::instance();
  ASSERT_TRUE(first);
  manager->load("Level2");                     // outside a frame
  auto h = manager->loadAsync("Level2");       // and at the end of one
  runUntilDone(*h);
  EXPECT_FALSE(h->failed) << h->error;
  frames(1);
  EXPECT_EQ(Keeper::instance(), first);
  EXPECT_EQ(rt->findComponents<Keeper>().size(), 1u);
  EXPECT_EQ(rt->findScene("Level2")->roots().size(), 1u);  // only "Stuff"
}

TEST_F(SceneAsync, AdditiveKeepsTheLoadedScenes) {
  open().load("Menu");
  auto h = manager->loadAsync("Level1", LoadMode::Additive);
  runUntilDone(*h);
  EXPECT_TRUE(rt->findScene("Menu"));
  EXPECT_TRUE(rt->findScene("Level1"));
  EXPECT_EQ(rt->activeScene()->name(), "Menu");
}

TEST_F(SceneAsync, SyncLoadInsideAFrameSwitchesAtItsEnd) {
  open().load("Menu");
  Ref<Scene> menu = rt->findScene("Menu");
  struct Loader : Component {
    SceneManager* m = nullptr;
    Ref<Scene> menu;
    bool* menuAliveAfterLoad = nullptr;
    void onFrame() override {
      // m is null until the test has filled in the other members, and again after the load, so
      // load is called once and menuAliveAfterLoad is valid by then.
      if (!m) return;
      m->load("Level1");
      *menuAliveAfterLoad = bool(menu);  // the scene running this code is still there
      m = nullptr;
    }
  };
  bool menuAliveAfterLoad = false;
  auto& loader = rt->findObject("Title")->addComponent<Loader>();
  loader.m = manager.get();
  loader.menu = menu;
  loader.menuAliveAfterLoad = &menuAliveAfterLoad;
  // Watches the component itself: it has to outlive its own onFrame and be gone when the frame has
  // ended.
  Ref<Loader> alive(&loader);
  frames(1);
  EXPECT_TRUE(menuAliveAfterLoad);
  EXPECT_FALSE(alive);
  EXPECT_FALSE(menu);
  EXPECT_EQ(rt->activeScene()->name(), "Level1");
}

TEST_F(SceneAsync, UnknownScenesFailClearly) {
  open();
  EXPECT_THROW(manager->load("Nope"), std::out_of_range);
  EXPECT_THROW(manager->load(7), std::out_of_range);
  int failures = 0;
  manager->loadFailed += Delegate<void(const LoadHandle&)>::lambda([&](const LoadHandle&) { ++failures; });
  auto h = manager->loadAsync("Nope");
  // A name outside the build list fails inside loadAsync, so the handle is done before any frame
  // runs. The listener has to be attached first, or it would miss the failure.
  EXPECT_TRUE(h->done);
  EXPECT_TRUE(h->failed);
  EXPECT_EQ(h->error, "the scene Nope is not in the build list of project.json (Menu, Level1, Level2)");
  auto h2 = manager->loadAsync(-1);
  EXPECT_TRUE(h2->failed);
  EXPECT_EQ(h2->error, "the build index -1 is out of range: the build list has 3 scenes");
  EXPECT_EQ(failures, 2);
  EXPECT_TRUE(log.contains(LogLevel::Error, "The scene Nope was not loaded: " + h->error));
}

TEST_F(SceneAsync, ARefusedAsyncLoadLeavesTheCurrentScene) {
  open(fixture("bad"));
  Scene* before = rt->activeScene();
  size_t objects = rt->allObjects().size();
  auto h = manager->loadAsync("Broken");
  runUntilDone(*h);
  EXPECT_TRUE(h->failed);
  EXPECT_THAT(h->error, ::testing::HasSubstr("scenes/Broken.json: objects[0].components[0].type: unknown component type"));
  // The same pointer shows the old scene was kept; the same object count shows that no part of the
  // refused one was left behind.
  EXPECT_EQ(rt->activeScene(), before);
  EXPECT_EQ(rt->allObjects().size(), objects);
}

}  // namespace
}  // namespace qv::testing
