// A replacing load tears the old scene down before the new one wakes, whichever way it is asked
// for: the old objects' last hooks never see the new objects alive.
#include <gmock/gmock.h>

#include "tests/platform/scenes/SceneFixture.h"

namespace qv::testing {
namespace {

using SceneSwitchOrder = SceneFiles;

TEST_F(SceneSwitchOrder, TheOldSceneLeavesBeforeTheNewOneWakes) {
  const std::vector<std::pair<const char*, std::function<void(SceneManager&, Runtime&)>>> ways = {
      {"outside a frame", [](SceneManager& m, Runtime&) { m.load("Second"); }},
      {"inside a frame", [](SceneManager& m, Runtime& rt) { rt.post([&m] { m.load("Second"); }); }},
      {"asynchronously", [](SceneManager& m, Runtime&) { m.loadAsync("Second"); }},
  };
  open(fixture("switchorder"));
  manager->setLoadsEndInTheirFrame(true);
  for (auto& [way, load] : ways) {
    SCOPED_TRACE(way);
    manager->load("First");
    Journal::lines().clear();
    load(*manager, *rt);
    frames(1);
    EXPECT_THAT(Journal::lines(), ::testing::ElementsAre("disable First", "destroy First", "create Second", "enable Second"));
    EXPECT_EQ(rt->activeScene()->name(), "Second");
  }
}

}  // namespace
}  // namespace qv::testing
