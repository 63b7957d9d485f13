/*
 * Drives a joystick widget through two kinds of input, a simulated finger and a script of JSON
 * lines, and reads back its direction, its held state and the place of its handle. SetUp builds
 * area, background and handle and runs one frame, after which a test may change the widget's
 * settings. The finger helpers each pass on one event and run a frame, so the checks that follow
 * see its effect. Scripted tests only register a player through play; its events take effect in
 * the frames the test runs afterwards.
 */
#include "platform/input/UiJoystick.h"

#include "platform/input/InputScriptPlayer.h"
#include "tests/platform/input/InputFixture.h"

namespace qv {
namespace {

// A joystick area of 200 x 200 units in the lower-left corner of a canvas of
// two pixels per unit, its background centred in it at pixel (200, 200), and
// a handle range of 50 units: full deflection is 100 pixels from the centre.
class UiJoystickTest : public testing::InputFixture {
 protected:
  UiJoystick* stick = nullptr;
  UiRect* background = nullptr;
  UiRect* handle = nullptr;
  const Vec2 centre{200, 200};
  std::unique_ptr<InputScriptPlayer> player;

  void SetUp() override {
    UiCanvas& c = canvas(2);
    UiRect& area = box("Stick", c.object(), {0, 0}, {0, 0}, {200, 200});
    stick = &area.object().addComponent<UiJoystick>();
    background = &box("Background", area.object(), {0.5f, 0.5f}, {0, 0}, {100, 100});
    // The handle hangs from the middle of the background, so its anchoredPosition reads directly
    // as the deflection in units.
    handle = &box("Handle", background->object(), {0.5f, 0.5f}, {0, 0}, {30, 30});
    stick->background = background;
    stick->handle = handle;
    stick->handleRange = 50;
    frames(1);  // the widget's start
  }

  // Offsets are pixels from the background's centre: press({150, 0}) puts finger 0 at pixel (350,
  // 200).
  void press(Vec2 offset) {
    input.fingerDown(0, centre + offset);
    frames(1);
  }
  void drag(Vec2 offset) {
    input.fingerMove(0, centre + offset);
    frames(1);
  }
  void lift() {
    input.fingerUp(0);
    frames(1);
  }
  void play(const std::string& text) {
    player = std::make_unique<InputScriptPlayer>(*rt, InputScript::parse(text), "input.jsonl");
    input.addSource(*player);
  }
  void TearDown() override {
    // The input was given a reference to the player, which dies with the fixture, so it is taken
    // out first. Tests that never call play have none to remove.
    if (player) input.removeSource(*player);
  }
};

void expectNear(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
}

TEST_F(UiJoystickTest, TheHandleFollowsTheFingerInsideTheRangeAndReturnsOnRelease) {
  press({150, 0});  // one and a half times the range to the right
  EXPECT_TRUE(stick->held());
  expectNear(stick->direction(), {1, 0});
  expectNear(handle->anchoredPosition, {50, 0});

  // This is 100 pixels from the centre, exactly full deflection: 60/100 and 80/100 give the
  // direction, and times 50 units they give the handle's (30, 40).
  drag({60, 80});
  expectNear(stick->direction(), {0.6f, 0.8f});
  EXPECT_FLOAT_EQ(stick->horizontal(), 0.6f);
  EXPECT_FLOAT_EQ(stick->vertical(), 0.8f);
  expectNear(handle->anchoredPosition, {30, 40});

  // Beyond the range on both axes, the length is cut to 1 and the angle kept, so each component is
  // -1/sqrt(2) and not -1.
  drag({-300, -300});
  EXPECT_NEAR(stick->direction().length(), 1, 1e-5f);
  expectNear(stick->direction(), {-0.70710677f, -0.70710677f});

  lift();
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(stick->direction(), Vec2(0, 0));
  EXPECT_EQ(handle->anchoredPosition, Vec2(0, 0));
}

TEST_F(UiJoystickTest, TheKeepLastVariantHoldsItsDeflectionAfterRelease) {
  stick->keepLastDeflection = true;
  press({0, 50});
  lift();
  EXPECT_FALSE(stick->held());
  expectNear(stick->direction(), {0, 0.5f});
  press({-100, 0});  // the next press moves it
  expectNear(stick->direction(), {-1, 0});
}

TEST_F(UiJoystickTest, TheDeadZoneReadsZeroAndTheRestIsStretched) {
  stick->deadZone = 0.2f;
  struct Case {
    float pixels, length;
  } cases[] = {{10, 0}, {20, 0}, {60, 0.5f}, {100, 1}, {190, 1}};
  for (const Case& c : cases) {
    press({0, c.pixels});
    EXPECT_NEAR(stick->direction().length(), c.length, 1e-5f) << c.pixels << " px";
    // The raw deflection ignores the dead zone: at 10 pixels it is 0.1 while the direction is
    // zero.
    EXPECT_NEAR(stick->deflection().y, std::min(c.pixels / 100, 1.0f), 1e-5f);
    lift();
  }
}

TEST_F(UiJoystickTest, AScreenPointBecomesTheBackgroundsPositionInItsParent) {
  // The point lies 130 pixels right of and 30 below the area's centre at (200, 200); at two pixels
  // per unit that is (65, -15).
  background->anchoredPosition = stick->screenToLocalInParent({330, 170});
  expectNear(background->pivotOnScreen(), {330, 170});
  expectNear(background->anchoredPosition, {65, -15});  // units from the area's centre
}

TEST_F(UiJoystickTest, AnInputScriptHoldsAndReleasesTheJoystick) {
  make("Plain");
  // The first and third lines ask for more than full deflection and are cut to length 1. The last
  // three must each fail: the stick was already released in frame 3, one path leads nowhere, and
  // the other names an object without a joystick.
  play("{\"frame\": 0, \"event\": \"joystick\", \"object\": \"Canvas/Stick\", \"x\": 3, \"y\": 0}\n"
       "{\"frame\": 1, \"event\": \"joystick\", \"object\": \"Canvas/Stick\", \"x\": 0.6, \"y\": 0.8}\n"
       "{\"frame\": 2, \"event\": \"joystick\", \"object\": \"Canvas/Stick\", \"x\": -1, \"y\": 1}\n"
       "{\"frame\": 3, \"event\": \"joystick_release\", \"object\": \"Canvas/Stick\"}\n"
       "{\"frame\": 4, \"event\": \"joystick_release\", \"object\": \"Canvas/Stick\"}\n"
       "{\"frame\": 4, \"event\": \"joystick\", \"object\": \"Nowhere\", \"x\": 1, \"y\": 0}\n"
       "{\"frame\": 4, \"event\": \"joystick\", \"object\": \"Plain\", \"x\": 1, \"y\": 0}\n");
  // SetUp has already run a frame, yet the script's frame 0 is due in this one: script frames are
  // not counted from the runtime's start.
  frames(1);
  EXPECT_TRUE(stick->heldByScript());
  expectNear(stick->direction(), {1, 0});
  expectNear(handle->anchoredPosition, {50, 0});
  frames(1);
  expectNear(stick->direction(), {0.6f, 0.8f});
  frames(1);
  expectNear(stick->direction(), {-0.70710677f, 0.70710677f});
  frames(1);
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(stick->direction(), Vec2(0, 0));
  frames(1);
  // Failures are collected while the script plays on, each under the name given to the player and
  // the script line counted from one.
  EXPECT_EQ(player->failures(), (std::vector<std::string>{
                                    "input.jsonl:5: the joystick at \"Canvas/Stick\" is not held by the script",
                                    "input.jsonl:6: no object at \"Nowhere\"",
                                    "input.jsonl:7: \"Plain\" has no joystick",
                                }));
}

TEST_F(UiJoystickTest, AScriptedReleaseOfTheKeepLastVariantKeepsTheDeflection) {
  stick->keepLastDeflection = true;
  play("{\"frame\": 0, \"event\": \"joystick\", \"object\": \"Canvas/Stick\", \"x\": 0, \"y\": -0.5}\n"
       "{\"frame\": 1, \"event\": \"joystick_release\", \"object\": \"Canvas/Stick\"}\n");
  frames(2);
  EXPECT_FALSE(stick->held());
  expectNear(stick->direction(), {0, -0.5f});
  EXPECT_TRUE(player->failures().empty());
}

}  // namespace
}  // namespace qv
