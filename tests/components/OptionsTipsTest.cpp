/*
 * Writes a level as JSON into a temporary project folder and plays the option selector and the tip
 * counter through one or more launches of it. A launch opens a new scene manager and loads the
 * level again, so objects and their tallies start fresh, while the preferences and the clock carry
 * over and link one launch to the next. Hooks written in the level call operations on the tally
 * objects, and the tests read those counts to see which hook ran. The camera test needs no level
 * and builds its objects by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "components/Behaviour_FitChildsIntoCamera.h"
#include "components/Behaviour_GameTip.h"
#include "components/Behaviour_SelectOption.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/RegisterRender.h"
#include "platform/scenes/SceneApi.h"
#include "tests/components/ComponentsFixture.h"

namespace qv::testing {
namespace {

namespace fs = std::filesystem;

// Counts calls of its operations, so authored listeners can be seen arriving.
struct Test_Tally : Component {
  // Back at zero after a launch, because the level's objects are made anew; the tests therefore
  // compare counts within one launch.
  int calls = 0;
  float last = 0;
  void Count() { ++calls; }
  void Add(float v) { last = v; ++calls; }
  // The strings given here are what the "op" entries in the level are matched against, so renaming
  // one means changing the scene text too.
  static void describe(Schema<Test_Tally>& s) { s.op("Count", &Test_Tally::Count).op("Add", &Test_Tally::Add); }
};

// Options and tips as a designer writes them: hooks inside the option records and one hook per tip.
const char* kScene = R"({"objects": [
  {"name": "Red", "active": false}, {"name": "Blue", "active": false},
  {"name": "Tally1", "components": [{"type": "Test_Tally"}]},
  {"name": "Tally2", "components": [{"type": "Test_Tally"}]},
  {"name": "Tally3", "components": [{"type": "Test_Tally"}]},
  {"name": "Looks", "components": [{"type": "Behaviour_SelectOption", "fields": {"_saveKey": "hammer_look",
    "_options": [
      {"_id": "red", "_optionObject": {"ref": "Red"}, "onSelectOption": [{"target": {"ref": "Tally1"}, "op": "Count"}]},
      {"_id": "blue", "_optionObject": {"ref": "Blue"}, "onSelectOption": [{"target": {"ref": "Tally2"}, "op": "Add", "arg": 2}]}]}}]},
  {"name": "Tips", "components": [{"type": "Behaviour_GameTip", "fields": {"SAVE_KEY": "tips", "_daysUntilShow": 3,
    "OnGameTipsShowByAmount": [
      [{"target": {"ref": "Tally1"}, "op": "Count"}],
      [{"target": {"ref": "Tally2"}, "op": "Count"}],
      [{"target": {"ref": "Tally3"}, "op": "Count"}]]}}]}
]})";

// Gives a test its own project folder with the single scene "Level", which can be rewritten before
// it is launched.
class OptionsTipsTest : public ComponentsFixture {
 protected:
  OptionsTipsTest() {
    // The types have to be in the registry before a launch, since the level names its components
    // by these strings.
    registry.component<Test_Tally>("Test_Tally");
    registerRenderComponents(registry);
    // Process id and test name together keep tests that run side by side out of each other's
    // folder.
    folder = fs::temp_directory_path() /
             ("qorva-tips-" + std::to_string(::getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder / "scenes");
    std::ofstream(folder / "project.json") << R"({"scenes": ["Level"]})";
    write(kScene);
  }
  ~OptionsTipsTest() override {
    // The manager is released first, while the folder it was opened on still exists.
    manager.reset();
    fs::remove_all(folder);
  }
  // The stream is a temporary, so the file is flushed and closed at the end of the statement and a
  // launch right after it reads the whole text.
  void write(const std::string& scene) { std::ofstream(folder / "scenes/Level.json") << scene; }
  // A launch: the level loaded afresh, and its first frame.
  void launch() {
    // Opening the project again makes the level come from disk as it is now, which is how a
    // rewritten scene takes effect.
    manager = openScenes(*rt, ProjectFiles::open(folder.string()), registry);
    manager->load("Level");
    frames(1);
  }
  // Needs a launched level and an i from 1 to 3, as neither the object nor its component is
  // checked for null.
  int tally(int i) { return rt->findObject("Tally" + std::to_string(i))->getComponent<Test_Tally>()->calls; }
  int tipsShown() { return tally(1) + tally(2) + tally(3); }

  fs::path folder;
  OpenScenes manager;
};

TEST_F(OptionsTipsTest, ASelectedOptionRunsItsAuthoredHookIsStoredAndComesBackOnTheNextLaunch) {
  launch();
  auto* looks = rt->findObject("Looks")->getComponent<Behaviour_SelectOption>();
  const int tipCounts = tally(1);  // the first launch's tip also counts on Tally1
  // The argument is the index in _options, so 1 picks the second record, "blue".
  looks->Select(1);
  EXPECT_TRUE(rt->findObject("Blue")->activeSelf());
  EXPECT_EQ(tally(2), 1);
  EXPECT_FLOAT_EQ(rt->findObject("Tally2")->getComponent<Test_Tally>()->last, 2);  // a whole number for a float
  EXPECT_EQ(tally(1), tipCounts);
  // The record's _id is stored, not its index.
  EXPECT_EQ(Prefs::store().getString("hammer_look"), "blue");

  // Nothing is selected in this launch, so the blue look can only come from the stored id.
  launch();
  EXPECT_TRUE(rt->findObject("Blue")->activeSelf());
  EXPECT_FALSE(rt->findObject("Red")->activeSelf());
  EXPECT_EQ(rt->findObject("Looks")->getComponent<Behaviour_SelectOption>()->currentOptionID(), "blue");
}

TEST_F(OptionsTipsTest, TipsShowOnePerLaunchThenWaitTheirDaysAndStartOver) {
  auto tips = [&] { return rt->findObject("Tips")->getComponent<Behaviour_GameTip>(); };
  for (int tip = 1; tip <= 3; ++tip) {
    launch();
    EXPECT_EQ(tally(tip), 1) << "launch " << tip;
    EXPECT_EQ(tipsShown(), 1);
    // A shown tip counts only once it is passed; without this call the next launch would not move
    // on to the next tip.
    tips()->PassTips();
  }
  // The key is the SAVE_KEY from the level, "tips", followed by "_amount".
  EXPECT_EQ(Prefs::store().getInt("tips_amount"), 3);

  clock->advance(24 * 3600.0);  // a day later: nothing shows, the pass counts again
  launch();
  EXPECT_EQ(tipsShown(), 0);
  frames(1);
  EXPECT_EQ(Prefs::store().getInt("tips_amount"), 4);

  // The wait of _daysUntilShow = 3 is measured from the latest pass, so the pass on the day before
  // has pushed the restart back.
  clock->advance(3 * 24 * 3600.0);  // three days after that last pass
  launch();
  EXPECT_EQ(tally(1), 1);
  EXPECT_EQ(tipsShown(), 1);
  // The round has started over with the first tip on show and not yet passed, hence 0 and not 1.
  EXPECT_EQ(tips()->_showedAmount, 0);
}

TEST_F(OptionsTipsTest, ALoadRefusesAnUnknownOperationInsideARecordHook) {
  std::string bad = kScene;
  // The 11 is the length of the text "op": "Add" with its quotes and space. It occurs once in the
  // scene, in the second option record, which is why the error below names _options[1].
  bad.replace(bad.find("\"op\": \"Add\""), 11, "\"op\": \"Nope\"");
  write(bad);
  try {
    launch();
    // Reached only if the launch did not throw; without it the test would pass when the bad file
    // is accepted.
    ADD_FAILURE() << "the file was not refused";
  } catch (const FileRefused& e) {
    // An assertion that ends the test here, since the next line reads the first error.
    ASSERT_FALSE(e.errors().empty());
    EXPECT_NE(e.errors()[0].text().find("_options[1].onSelectOption[0].op: no operation Nope"), std::string::npos)
        << e.errors()[0].text();
  }
}

TEST_F(OptionsTipsTest, TheCameraWidensADegreeAFrameUntilEveryChildIsInView) {
  SceneObject& camObject = make("Camera");
  camObject.setTag("MainCamera");
  Camera& camera = camObject.addComponent<Camera>();
  camObject.transform().setPosition({0, 0, -10});
  SceneObject& group = make("Group");
  SceneObject& far = make("Far", &group.transform());
  far.transform().setPosition({9, 0, 0});
  SceneObject& near = make("Near", &group.transform());
  near.transform().setPosition({-6, 0, 0});  // left of the screen but not beyond -1
  const float before = camera.fieldOfView();
  group.addComponent<Behaviour_FitChildsIntoCamera>();
  // At one degree a frame, 80 frames allow up to 80 degrees of widening, enough for the fit to be
  // reached before the angle is noted.
  frames(80);
  const float after = camera.fieldOfView();
  EXPECT_GT(after, before + 5);
  EXPECT_LE(std::fabs(camera.worldToViewport(far.transform().position()).x), 1.0f);
  // If the camera were still widening, these five frames would add about five degrees and the
  // comparison would fail.
  frames(5);
  EXPECT_FLOAT_EQ(camera.fieldOfView(), after);  // stops once all fit
}

}  // namespace
}  // namespace qv::testing
