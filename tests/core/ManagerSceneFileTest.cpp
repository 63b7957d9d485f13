#include <gmock/gmock.h>

#include <fstream>

#include "core/Extension_Prefs.h"
#include "tests/core/SequencerFixture.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;

// Counts the loading screens made: a screen lives only until its load ends, which a fast loading
// thread may reach within the very frame that made it.
struct Test_LoadScreenProbe : Component {
  static inline int made = 0;
  void onCreate() override { ++made; }
  static void describe(Schema<Test_LoadScreenProbe>&) {}
};

class ManagerSceneFile : public SequencerFixture {
 protected:
  ManagerSceneFile() {
    registry.component<Test_LoadScreenProbe>("Test_LoadScreenProbe");
    Test_LoadScreenProbe::made = 0;
  }
};

// Designers author the sequencer in a scene file; its sequences, menu mode and
// loading screen must read back and drive a load with the loading screen shown.
TEST_F(ManagerSceneFile, AnAuthoredSequencerLoadsItsSceneAndShowsTheLoadingScreen) {
  std::filesystem::create_directories(folder / "templates");
  std::ofstream(folder / "templates" / "loading.json")
      << R"({"name": "LoadingScreen", "components": [{"type": "Test_LoadScreenProbe"}]})";
  std::ofstream(folder / "scenes" / "Start.json") << R"({"objects": [{"name": "Sequencer", "components": [{
    "type": "Manager_Scene",
    "fields": {
      "loadOnStart": true,
      "_saveKEY": "file:",
      "_menuMode": "OnSequenceEnd",
      "_currentMenuSceneName": "Menu",
      "_loadScreenTemplate": {"template": "templates/loading.json"},
      "_sceneSequences": [{"_sequenceName": "Intro", "isTutorial": true, "sceneNames": ["B0", "B1"]}]
    }}]}]})";
  scenes->load("Start");
  frames(5);
  ASSERT_TRUE(Manager_Scene::instance);
  EXPECT_EQ(Test_LoadScreenProbe::made, 1);  // made in the scene that is being replaced
  settle();
  EXPECT_FALSE(rt->findObject("LoadingScreen"));  // and gone with it
  EXPECT_THAT(loaded, ElementsAre("Start", "B0"));
  Manager_Scene& m = *Manager_Scene::instance;
  ASSERT_TRUE(m.currentSequecen());
  EXPECT_TRUE(m.currentSequecen()->isTutorial);
  m.CompleteCurrentScene();
  m.CompleteCurrentScene();  // the end of the only sequence: tutorial stored, menu loads
  settle();
  EXPECT_THAT(loaded, ElementsAre("Start", "B0", "Menu"));
  EXPECT_THAT(Extension_Prefs::GetStringArray("file:Completed Tutorials"), ElementsAre("Intro"));
}

}  // namespace
}  // namespace qv::testing
