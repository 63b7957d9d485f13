// The player's input on the hammer: touches and the on-screen joystick, fed
// through the input state as a finger or a script would.
#include <cmath>

#include "game/Behaviour_VLM_HammerRetract.h"
#include "game/Behaviour_VLM_HammerRotation.h"
#include "game/Behaviour_VLM_PlayerInput.h"
#include "platform/input/InputState.h"
#include "platform/input/UiJoystick.h"
#include "platform/physics/SixDofJoint.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "tests/game/GameFixture.h"

namespace qv::testing {
namespace {

// A camera ten units in front of the player, so the player is at screen x 540
// of the 1080 x 1920 screen; a joystick in the lower-left corner and a button
// in the top-right one.
class PlayerInput : public GameFixture {
 protected:
  // The fixture base is built before this member, so rt already exists when the reference is
  // bound.
  InputState& input = rt->system<InputState>();

  // The hammer object is created asleep and wired up here. It stays asleep until start() wakes it,
  // so a test can still change its settings first.
  void SetUp() override {
    SceneObject& cam = make("Camera");
    cam.transform().setPosition({0, 0, -10});
    cam.addComponent<Camera>();
    makeUi();
    SceneObject& h = asleep("Hammer");
    planarBody(h);
    hammer = &h.addComponent<Behaviour_VLM_HammerRotation>();
    player = &h.addComponent<Behaviour_VLM_PlayerInput>();
    player->setHammerRotation(hammer);
    player->setJoystick(stick);
  }
  // The mode is set before the object wakes, so its first frame already runs in that mode. That
  // one frame counts towards anything reported per frame.
  void start(bool touchMode) {
    player->setTouchInput(touchMode);
    wake(hammer->object());
    frames(1, step());
  }
  // Must run before the player input is wired in SetUp, because it fills in stick.
  void makeUi() {
    SceneObject& canvas = make("Canvas");
    canvas.addComponent<UiCanvas>();
    stick = &rect("Stick", canvas, {0, 0}, {400, 400}).object().addComponent<UiJoystick>();
    stick->background = &rect("Background", stick->object(), {0.5f, 0.5f}, {200, 200});
    stick->handle = &rect("Handle", stick->background->object(), {0.5f, 0.5f}, {50, 50});
    UiRect& button = rect("Button", canvas, {1, 1}, {300, 300});
    button.object().addComponent<UiImage>();
    button.object().addComponent<UiButton>();
  }
  // Equal anchors and pivot pin a rect of fixed size to that corner of its parent, growing
  // inwards. At one canvas unit per pixel, the button spans x 780 to 1080 and y 1620 to 1920.
  UiRect& rect(const std::string& name, SceneObject& parent, Vec2 corner, Vec2 size) {
    auto& r = make(name, &parent.transform()).addComponent<UiRect>();
    r.anchorMin = r.anchorMax = r.pivot = corner;
    r.sizeDelta = size;
    return r;
  }
  // The default height of 1000 lies above the joystick's area and below the button, so only x
  // matters. The frame afterwards lets the component react before the caller checks.
  void down(int id, float x, float y = 1000) {
    input.fingerDown(id, {x, y});
    frames(1, step());
  }
  void up(int id) {
    input.fingerUp(id);
    frames(1, step());
  }

  Behaviour_VLM_HammerRotation* hammer = nullptr;
  Behaviour_VLM_PlayerInput* player = nullptr;
  UiJoystick* stick = nullptr;
};

TEST_F(PlayerInput, TheSideOfTheTouchChoosesTheSpinDirection) {
  start(true);
  EXPECT_TRUE(hammer->autoRotate());
  // Asking the camera, not writing 540, makes the tie case below hit the player's exact screen
  // position.
  const float playerX = Camera::main()->worldToScreen({0, 0, 0}).x;
  struct Case {
    float x;
    bool twoDirections;
    int direction;
  };
  // With two directions, x 100 is left of the player and gives 1, while 1000 gives -1. A touch
  // exactly on the player counts as right. With one direction, both sides give -1.
  const Case cases[] = {
      {100, true, 1}, {1000, true, -1}, {playerX, true, -1}, {100, false, -1}, {1000, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    player->setTwoDirections(c.twoDirections);
    down(0, c.x);
    EXPECT_EQ(hammer->autoRotationDirection(), c.direction);
    up(0);
    EXPECT_EQ(hammer->autoRotationDirection(), 0);
  }
}

// The second finger lands on the right, which would turn 1 into -1 if it were heard. Lifting it
// must not stop the spin either.
TEST_F(PlayerInput, OnlyTheFirstFingerCounts) {
  start(true);
  down(0, 100);
  down(1, 1000);
  EXPECT_EQ(hammer->autoRotationDirection(), 1);
  up(1);
  EXPECT_EQ(hammer->autoRotationDirection(), 1);
  EXPECT_FALSE(hammer->reseting());
  up(0);
  EXPECT_EQ(hammer->autoRotationDirection(), 0);
  EXPECT_TRUE(hammer->reseting());
  EXPECT_TRUE(hammer->resetPosition());  // the input's own choice is handed over
}

TEST_F(PlayerInput, ATouchThatBeginsOnAButtonIsIgnored) {
  start(true);
  down(0, 1000, 1800);  // on the button in the top-right corner
  EXPECT_EQ(hammer->autoRotationDirection(), 0);
  // A touch that was never taken must not start a reset when it is lifted.
  up(0);
  EXPECT_FALSE(hammer->reseting());
}

TEST_F(PlayerInput, DisablingTheInputLetsGoOfTouchesAndStopsTheHammer) {
  start(true);
  down(0, 100);
  // No frame runs before the checks, so the hammer has to be stopped within this call.
  player->setEnabled(false);
  EXPECT_EQ(hammer->autoRotationDirection(), 0);
  EXPECT_TRUE(hammer->reseting());
  up(0);
  down(0, 100);
  EXPECT_EQ(hammer->autoRotationDirection(), 0);
}

TEST_F(PlayerInput, TheJoystickDirectionIsTheTargetAngleClockwiseFromUp) {
  start(false);
  EXPECT_FALSE(hammer->autoRotate());
  struct Case {
    Vec2 direction;
    float angle;
  };
  // The angles match atan2(x, y) in degrees: (1, 0) gives 90 and straight down gives 180, not
  // -180. The length of the deflection does not matter, as (0.5, 0.5) still gives 45.
  const Case cases[] = {{{0, 1}, 0}, {{1, 0}, 90}, {{-1, 0}, -90}, {{0, -1}, 180}, {{0.5f, 0.5f}, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    stick->hold(c.direction);
    frames(1, step());
    EXPECT_NEAR(hammer->rotAngle(), c.angle, 1e-3f);
  }
  stick->release();
  frames(1, step());
  EXPECT_EQ(hammer->rotAngle(), 0);  // at rest: back upright
}

TEST_F(PlayerInput, InJoystickModeTouchesAreNotListenedTo) {
  start(false);
  down(0, 100);
  EXPECT_EQ(hammer->autoRotationDirection(), 0);
}

TEST_F(PlayerInput, JoystickModeWithoutAJoystickIsReportedEveryFrame) {
  // Cleared before start(), whose own frame makes the first of the three reports; the two frames
  // below add the others.
  player->setJoystick(nullptr);
  start(false);
  frames(2, step());
  EXPECT_EQ(log.count(LogLevel::Error, "Behaviour_VLM_PlayerInput on 'Hammer' is in joystick mode without a _joystick"), 3);
}

// The reach follows the joystick's deflection; at rest it is left alone.
TEST_F(PlayerInput, TheJointReachesOutInProportionToTheDeflection) {
  SceneObject& bodyObject = make("Body");
  RigidBody& body = planarBody(bodyObject);
  SceneObject& arm = asleep("Arm");
  planarBody(arm);
  auto& joint = arm.addComponent<SixDofJoint>();
  joint.setConnectedBody(&body);
  // The height of 2 becomes the full reach. The small x and z offsets are there to show that they
  // are zeroed once the stick is held.
  joint.setConnectedAnchor({0.3f, 2, 0.1f});
  auto& retract = arm.addComponent<Behaviour_VLM_HammerRetract>();
  retract.setJoystick(stick);
  wake(arm);
  frames(1, step());
  EXPECT_FLOAT_EQ(retract.startLimit(), 2);
  EXPECT_EQ(joint.connectedAnchor(), Vec3(0.3f, 2, 0.1f));  // untouched while at rest

  stick->hold({1, 0});
  frames(1, step());
  EXPECT_EQ(joint.connectedAnchor(), Vec3(0, 2, 0));
  // Half deflection gives 0.5 * 2 = 1, and the direction of the stick plays no part.
  stick->hold({0, 0.5f});
  frames(1, step());
  EXPECT_NEAR(joint.connectedAnchor().y, 1, 1e-5f);
  stick->release();
  frames(1, step());
  // Letting go keeps the last reach of 1; it neither returns to 2 nor drops to 0.
  EXPECT_NEAR(joint.connectedAnchor().y, 1, 1e-5f);
}

}  // namespace
}  // namespace qv::testing
