// The runtime's scene manager before, between and after the projects opened in it.
#include <gtest/gtest.h>

#include "tests/platform/scenes/SceneFixture.h"

namespace qv::testing {
namespace {

TEST_F(SceneFiles, WithoutAProjectNothingIsReadAndAHandleClosesOnlyTheProjectItOpened) {
  // The manager is a system of the runtime, so it exists before any project is opened. Until then
  // its calls throw, return null or report an error, each in its own way.
  SceneManager& scenes = rt->system<SceneManager>();
  EXPECT_FALSE(scenes.hasProject());
  EXPECT_EQ(scenes.sceneCount(), 0);
  EXPECT_THROW(scenes.load("Level1"), std::out_of_range);
  EXPECT_THROW(scenes.objectTemplate("templates/Box.json"), FileRefused);
  EXPECT_EQ(scenes.resource<ObjectTemplate>("QorvaKit/Anything"), nullptr);
  EXPECT_THROW(scenes.files(), std::logic_error);
  ASSERT_EQ(scenes.validateAll().size(), 1u);
  EXPECT_EQ(scenes.validateAll()[0].text(), "project.json: no project is open");
  {
    OpenScenes first = openScenes(*rt, ProjectFiles::open(fixture("project")), registry);
    EXPECT_EQ(first.get(), &scenes);
    EXPECT_EQ(scenes.load("Level1").name(), "Level1");
    OpenScenes second = openScenes(*rt, ProjectFiles::open(fixture("bad")), registry);
    // second has already replaced the project that first opened, so dropping first must close
    // nothing. SceneFiles::open relies on this: it assigns the new handle over the old one, which
    // goes only after the new project is open.
    first.reset();
    ASSERT_TRUE(scenes.hasProject());
    EXPECT_EQ(scenes.files().folder(), fixture("bad"));
  }
  EXPECT_FALSE(scenes.hasProject());
  EXPECT_TRUE(rt->findScene("Level1"));  // what was loaded stays loaded
}

}  // namespace
}  // namespace qv::testing
