// The scene singletons loaded from scene files: two copies in one scene, which one is kept, what
// happens to the other, and whether the instance lets go while its own object is being destroyed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "agents/Manager_Agents.h"
#include "apps/qorva/Registration.h"
#include "core/Manager_LevelProgress.h"
#include "game/View_VLM_Toast.h"
#include "grid/Manager_Grid.h"
#include "ranking/Manager_Ranking.h"
#include "settings/Manager_Music.h"
#include "settings/Manager_QorvaDebugger.h"
#include "tests/components/ProjectFolder.h"
#include "tests/support/TestRuntime.h"
#include "views/Manager_ColorChanger.h"

namespace qv::testing {
namespace {

// Reads the instance from its onDestroy, which runs after its parent's.
class InstanceWitness : public Component {
 public:
  std::function<void()> onGone;
  void onDestroy() override {
    if (onGone) onGone();
  }
};

struct Row {
  std::string type;
  bool lastWins;          // else the first is kept
  bool secondObjectGoes;  // the copy that is not kept takes its whole object with it
  bool clearedOnDestroy;  // the instance reads null from its own onDestroy on
  std::function<Component*()> instance;
};

template <class T>
std::function<Component*()> instanceOf() {
  return [] { return static_cast<Component*>(T::instance.get()); };
}

using SceneSingletons = TestRuntime;

TEST_F(SceneSingletons, EachKeepsTheCopyItsRuleSaysAndLetsGoWhenItSays) {
  app::registerAllComponents();
  const std::vector<Row> rows = {
      {"Manager_LevelProgress", true, false, true, instanceOf<Manager_LevelProgress>()},
      {"View_VLM_Toast", true, false, true, instanceOf<View_VLM_Toast>()},
      {"Manager_ColorChanger", true, false, false, instanceOf<Manager_ColorChanger>()},
      {"Manager_Music", true, false, false, instanceOf<Manager_Music>()},
      {"Manager_QorvaDebugger", false, true, true, instanceOf<Manager_QorvaDebugger>()},
      {"Manager_Agents", false, false, true, instanceOf<Manager_Agents>()},
      {"Manager_Grid", false, false, true, instanceOf<Manager_Grid>()},
      {"Manager_Ranking", false, false, false, instanceOf<Manager_Ranking>()},
  };
  ProjectFolder project(*rt, Registry::global(), "singletons");
  std::string names;
  for (const Row& row : rows) {
    names += (names.empty() ? "\"" : ", \"") + row.type + "\"";
    const std::string component = R"({"type": ")" + row.type + R"("})";
    project.write("scenes/" + row.type + ".json", R"({"objects": [{"name": "First", "components": [)" + component +
                                                      R"(]}, {"name": "Second", "components": [)" + component + "]}]}");
  }
  project.write("project.json", R"({"applicationId": "com.qorva.singletons", "scenes": [)" + names + "]}");

  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    project.manager().load(row.type);
    frames(1);
    SceneObject* first = rt->findObject("First");
    SceneObject* second = rt->findObject("Second");
    Component* kept = row.instance();
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(&kept->object(), row.lastWins ? second : first);
    EXPECT_EQ(second == nullptr, row.secondObjectGoes);

    Component* seen = kept;
    auto& witness = kept->object().scene().createObject("Witness", &kept->transform()).addComponent<InstanceWitness>();
    witness.onGone = [&] { seen = row.instance(); };
    rt->destroy(kept->object());
    EXPECT_EQ(seen, row.clearedOnDestroy ? nullptr : kept);
    EXPECT_EQ(row.instance(), nullptr);
  }
  EXPECT_FALSE(log.contains(LogLevel::Warning, "already has an instance"));
}

}  // namespace
}  // namespace qv::testing
