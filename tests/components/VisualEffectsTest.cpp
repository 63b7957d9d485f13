/*
 * Runs components that change colours, texture offsets and shader parameters over time, and checks
 * the values at chosen moments. The colour cycle is loaded from a level written to a temporary
 * folder, once with its loop and once without; the other tests add their components to objects
 * directly. Time moves only when a test advances it, so the checks are placed a little after a
 * tween or wait should have ended, or inside one to show that nothing has changed yet.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "components/Behaviour_ControlLiquidShaderWobble.h"
#include "components/Behaviour_FloatValueShaderController.h"
#include "components/Behaviour_MaterialColorTween.h"
#include "components/Behaviour_MaterialOffsetMove.h"
#include "components/Behaviour_TextColorRandomizer.h"
#include "platform/render/MeshVisual.h"
#include "platform/render/RegisterRender.h"
#include "platform/scenes/SceneApi.h"
#include "platform/ui/RegisterUi.h"
#include "platform/ui/UiText.h"
#include "tests/components/ComponentsFixture.h"

namespace qv::testing {
namespace {

namespace fs = std::filesystem;

// Two cubes whose colour runs red, green, blue, with half a second between one tween's end and the next.
const char* kScene = R"({"objects": [
  {"name": "A", "components": [{"type": "MeshVisual"}]},
  {"name": "B", "components": [{"type": "MeshVisual"}]},
  {"name": "Cycle", "components": [{"type": "Behaviour_MaterialColorTween", "fields": {
    "_startChangeOnStart": true, "_loop": LOOP, "_waitTime": 0.5, "_tweenTime": 0.25, "_tweenEase": "Linear",
    "_renderers": [{"ref": "A"}, {"ref": "B"}],
    "_colors": [[1, 0, 0, 1], [0, 1, 0, 1], [0, 0, 1, 1]]}}]}
]})";

// Holds the temporary project and the manager opened on it; a test that needs no level leaves the
// manager empty.
class VisualEffectsTest : public ComponentsFixture {
 protected:
  VisualEffectsTest() {
    // Registered before load is called, as the level refers to its components by type name.
    registerRenderComponents(registry);
    registerUiComponents(registry);
    // Process id and test name keep tests running at the same time in separate folders.
    folder = fs::temp_directory_path() /
             ("qorva-fx-" + std::to_string(::getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder / "scenes");
    std::ofstream(folder / "project.json") << R"({"scenes": ["Level"]})";
  }
  ~VisualEffectsTest() override {
    // Released before its folder is deleted, not after.
    manager.reset();
    fs::remove_all(folder);
  }
  void load(bool loop) {
    std::string scene = kScene;
    // The scene text is not valid JSON until the four letters LOOP are replaced by a boolean.
    scene.replace(scene.find("LOOP"), 4, loop ? "true" : "false");
    // The unnamed stream closes the file at the end of this statement, before the project is
    // opened below.
    std::ofstream(folder / "scenes/Level.json") << scene;
    manager = openScenes(*rt, ProjectFiles::open(folder.string()), registry);
    manager->load("Level");
  }
  Color colorOf(const char* name) { return rt->findObject(name)->getComponent<MeshVisual>()->material().color(); }

  fs::path folder;
  OpenScenes manager;
};

TEST_F(VisualEffectsTest, ThreeColoursWithoutALoopShowOnceWithTheWaitBetweenThenStop) {
  load(false);
  // From here the cycle is: red by 0.25 s, a wait to 0.75, green by 1.0, a wait to 1.5, blue by
  // 1.75. The checks fall at 0.3, 0.7, 1.1, 1.9 and 4.9 s.
  advance(0.3);  // first tween done
  EXPECT_EQ(colorOf("A"), (Color{1, 0, 0, 1}));
  EXPECT_EQ(colorOf("B"), (Color{1, 0, 0, 1}));
  advance(0.4);  // still waiting
  EXPECT_EQ(colorOf("A"), (Color{1, 0, 0, 1}));
  advance(0.4);
  EXPECT_EQ(colorOf("A"), (Color{0, 1, 0, 1}));
  advance(0.8);
  EXPECT_EQ(colorOf("B"), (Color{0, 0, 1, 1}));
  advance(3);
  EXPECT_EQ(colorOf("A"), (Color{0, 0, 1, 1}));  // stopped on the last colour
}

TEST_F(VisualEffectsTest, WithALoopTheFirstColourComesBackAfterTheLast) {
  load(true);
  // A tween and its wait take 0.25 + 0.5 = 0.75 s, so three rounds after 0.3 s is 2.55 s, just
  // after the fourth tween has ended at 2.5 s, back on red.
  advance(0.3 + 0.75 + 0.75 + 0.75);
  EXPECT_EQ(colorOf("A"), (Color{1, 0, 0, 1}));
}

TEST_F(VisualEffectsTest, ATextFaderWithOneColourStaysOnItAndTwoColoursAlternate) {
  SceneObject& label = make("Label");
  auto& text = label.addComponent<UiText>();
  auto& fader = label.addComponent<Behaviour_TextColorRandomizer>();
  fader.colorRange = {{1, 1, 1, 1}};
  frames(30);
  EXPECT_EQ(text.color, (Color{1, 1, 1, 1}));
  fader.colorRange = {{0, 0, 0, 1}, {1, 0, 0, 1}};
  // Without this the fade would set out from the white left by the first half of the test, and red
  // would not be near 0.5 at the midpoint.
  fader.currentColor = {0, 0, 0, 1};
  // A speed of 2 takes half a second from one colour to the next, so 0.25 s is the middle of the
  // way.
  fader.switchSpeed = 2;
  advance(0.25);
  EXPECT_NEAR(text.color.r, 0.5f, 0.05f);
  advance(0.3);
  EXPECT_EQ(fader.currentColorID, 1);  // reached red; heads back to black
  // At 1.15 s in all, the way back, which ends at about 1.0 s, is done and the id is that of black
  // again.
  advance(0.6);
  EXPECT_EQ(fader.currentColorID, 0);
}

TEST_F(VisualEffectsTest, ALiquidSettlesAtRestAndAMoveRightAddsNegativeXWobble) {
  SceneObject& glass = make("Glass");
  glass.addComponent<MeshVisual>();
  auto& wobble = glass.addComponent<Behaviour_ControlLiquidShaderWobble>();
  // Starts the liquid off disturbed, so that the rest below is reached by settling and not just by
  // never having moved.
  wobble._wobbleAmountToAddX = 0.03f;
  frames(300);
  EXPECT_LT(std::fabs(wobble._wobbleAmountToAddX), 0.001f);
  glass.transform().setPosition({1, 0, 0});
  frames(1);
  // The velocity is negative for a move to the right, the reverse of the movement, as liquid lags
  // behind its glass.
  EXPECT_LT(wobble._velocity.x, 0);
  EXPECT_LT(wobble._wobbleAmountToAddX, 0);
  // A jump of one unit in a single frame is a very high speed, so the added wobble must stay
  // within the limit of _maxWobble.
  EXPECT_GE(wobble._wobbleAmountToAddX, -wobble._maxWobble);
}

TEST_F(VisualEffectsTest, OffsetsScrollAndAFloatParameterTweensToItsValue) {
  SceneObject& water = make("Water");
  auto& visual = water.addComponent<MeshVisual>();
  auto& scroll = water.addComponent<Behaviour_MaterialOffsetMove>();
  scroll.speed = 2;
  scroll.directions = {1, 0};
  auto& fill = water.addComponent<Behaviour_FloatValueShaderController>();
  fill._valueName = "_Fill";
  fill._updateTweenTime = 0.5f;
  int raised = 0;
  fill.onFillValueUpdated.addListener(Delegate<void()>::lambda([&] { ++raised; }));
  advance(1);
  // Speed × direction × time is 2 × 1 × 1 = 2; the tolerance allows for a frame more or less.
  EXPECT_NEAR(visual.material().getTextureOffset("_MainTex").x, 2, 0.05f);
  fill.UpdateFillValue(0.8f);
  EXPECT_EQ(raised, 1);  // at once, when the tween starts
  // Past the tween time of 0.5 s, so the parameter has arrived at exactly the value asked for.
  advance(0.6);
  EXPECT_FLOAT_EQ(visual.material().getFloat("_Fill"), 0.8f);
}

}  // namespace
}  // namespace qv::testing
