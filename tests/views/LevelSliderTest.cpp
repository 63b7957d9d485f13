/*
 * Checks a slider that shows the way left to a goal as a negative distance: it starts at minus the
 * starting distance and reaches 0 at the goal. Marker components hand the start and end transforms
 * to the one bar held in View_LevelSlider::instance. The bar is set up once both ends are known
 * and measures again at the end of its first frame. After that its value follows the moving object
 * only while the game is in play.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiSlider.h"
#include "tests/views/ViewsFixture.h"
#include "views/Behaviour_SetLevelSliderPosition.h"
#include "views/View_LevelSlider.h"

namespace qv::testing {
namespace {

using CompareAxis = View_LevelSlider::CompareAxis;

// Moves its object by `step` every frame, after every first-frame hook has run.
class Stepper : public Component {
 public:
  Vec3 step;
  void onFrame() override { transform().translate(step); }
};

class LevelBar : public ViewsFixture {
 protected:
  LevelBar() : gm(makeManager()) {}

  // Each call points `slider` at the newest bar, and expectBar reads that one. A test with two
  // bars has to keep the first pointer itself.
  View_LevelSlider& makeBar(const std::string& name = "Bar") {
    SceneObject& o = make(name);
    slider = &o.addComponent<UiSlider>();
    return o.addComponent<View_LevelSlider>();
  }
  SceneObject& marker(const std::string& name, Vec3 at, bool isStart) {
    SceneObject& o = make(name);
    o.transform().setPosition(at);
    o.addComponent<Behaviour_SetLevelSliderPosition>().setStartPosition(isStart);
    return o;
  }
  // The maximum is expected to be 0 whatever the distance, since 0 stands for having arrived. The
  // note is added to the failure message of each check.
  void expectBar(float min, float value, const char* note = "") {
    SCOPED_TRACE(note);
    EXPECT_FLOAT_EQ(slider->minValue(), min);
    EXPECT_FLOAT_EQ(slider->maxValue(), 0);
    EXPECT_FLOAT_EQ(slider->value(), value);
  }

  GameManager& gm;
  UiSlider* slider = nullptr;
};

TEST_F(LevelBar, FillsAsTheMovingObjectNearsTheGoalWhilePlaying) {
  makeBar();
  SceneObject& player = marker("Player", {0, 0, 0}, true);
  // The goal is sqrt(3² + 4²) = 5 away from the player, hence the minimum of -5.
  marker("Goal", {0, 3, 4}, false);
  frames(1);
  expectBar(-5, -5);

  // The distance is now 3, but the bar may show it only once PlayGame has been called.
  player.transform().setPosition({0, 3, 1});
  frames(1);
  expectBar(-5, -5, "paused: the bar stands still");

  gm.PlayGame();
  frames(1);
  expectBar(-5, -3);
  player.transform().setPosition({0, 3, 4});
  frames(1);
  expectBar(-5, 0);

  // Winning and pausing must both freeze the bar. Play is restored before each, so the second case
  // does not merely inherit the stop of the first. The player moves to a distance of 2 while the
  // bar stays at 0.
  for (bool win : {true, false}) {
    gm.gameState = GameState::Play;
    if (win) gm.WinGame();
    else gm.PauseGame();
    player.transform().setPosition({0, 3, 2});
    frames(1);
    expectBar(-5, 0);
  }
  gm.PlayGame();
  frames(1);
  expectBar(-5, -2, "follows again once play resumes");

  // The distance is now 14, which would be -14; the value is held at the minimum of -5.
  player.transform().setPosition({0, 3, -10});
  frames(1);
  expectBar(-5, -5, "farther than at the start stays empty");
}

TEST_F(LevelBar, OneAxisIgnoresMovesAcrossIt) {
  View_LevelSlider& bar = makeBar();
  bar.setAxisToCompare(CompareAxis::Y);
  SceneObject& player = marker("Player", {0, 0, 0}, true);
  marker("Goal", {0, 10, 0}, false);
  gm.PlayGame();
  frames(1);
  expectBar(-10, -10);
  // The straight distance changes, but the gap along Y is still 10. Moving to y = 4 then leaves 6.
  player.transform().setPosition({25, 0, -7});
  frames(1);
  expectBar(-10, -10);
  player.transform().setPosition({25, 4, -7});
  frames(1);
  expectBar(-10, -6);

  // StartSlider measures again from where the objects stand now. On Z the player is at -7 and the
  // goal at 0: the gap counts as 7 whichever side the player is on, so the minimum is -7.
  for (auto [axis, expected] : {std::pair{CompareAxis::X, -25.0f}, {CompareAxis::Z, -7.0f}}) {
    bar.setAxisToCompare(axis);
    bar.StartSlider();
    expectBar(expected, expected);
  }
}

TEST_F(LevelBar, ASecondBarRemovesItselfAndMarkersTalkToTheFirst) {
  View_LevelSlider& first = makeBar("First");
  UiSlider* firstSlider = slider;
  makeBar("Second");
  UiSlider* secondSlider = slider;
  marker("Player", {0, 0, 0}, true);
  marker("Goal", {8, 0, 0}, false);
  frames(1);
  EXPECT_EQ(View_LevelSlider::instance.get(), &first);
  EXPECT_EQ(rt->findObject("Second")->getComponent<View_LevelSlider>(), nullptr);
  EXPECT_FLOAT_EQ(firstSlider->minValue(), -8);
  EXPECT_FLOAT_EQ(secondSlider->minValue(), 0) << "the second bar's slider is untouched";
}

TEST_F(LevelBar, AMarkerSetsTheBarUpAtOnceAndTheBarMeasuresAgainAtTheEndOfItsFirstFrame) {
  View_LevelSlider& bar = makeBar();
  // A plain object without a marker, so the end is known only through the direct call below.
  SceneObject& goal = make("Goal");
  goal.transform().setPosition({0, 0, 10});
  bar.SetEndTransform(&goal.transform());
  EXPECT_FLOAT_EQ(slider->maxValue(), 1) << "one end alone sets nothing up";

  SceneObject& player = marker("Player", {0, 0, 0}, true);
  player.getComponent<Behaviour_SetLevelSliderPosition>()->TrySetPosition();
  expectBar(-10, -10);

  // Moved during the first frame, after the markers' first-frame hooks: the bar's own set-up sees it.
  player.addComponent<Stepper>().step = {0, 0, 1};
  // The step brings the player from z = 0 to z = 1, so the second measurement finds 9 where the
  // first found 10.
  frames(1);
  EXPECT_EQ(player.transform().position().z, 1);
  expectBar(-9, -9);
}

TEST_F(LevelBar, AMarkerWithoutABarDoesNothing) {
  SceneObject& player = marker("Player", {0, 0, 0}, true);
  frames(1);
  player.getComponent<Behaviour_SetLevelSliderPosition>()->TrySetPosition();
  EXPECT_EQ(View_LevelSlider::instance.get(), nullptr);
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace qv::testing
