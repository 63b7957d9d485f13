/*
 * Tests how a stick deflection becomes motion in the three movement modes: plain translation, a
 * character mover and a rigid body's velocity. controllable() gives a hero with gravity, turning
 * and camera-relative input switched off, and each test turns on only what it examines. The stick
 * is held directly or moved by simulated fingers, then time runs and position, facing or velocity
 * is compared with hand-computed values. Tests of the velocity mode advance by physics steps,
 * because that mode does its work there; the others run ordinary frames.
 */
#include <gtest/gtest.h>

#include "character/Behaviour_JoystickControllable.h"
#include "character/UnresetableJoystick.h"
#include "core/GameManager.h"
#include "platform/input/UiJoystick.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Transform.h"
#include "tests/character/CharacterFixture.h"

namespace qv::testing {
namespace {

// Compares each component on its own, so a failure names the axis that is off.
void expectNear(Vec3 got, Vec3 want, float tolerance = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

class JoystickControllableTest : public CharacterFixture {
 protected:
  // A controllable object without gravity or turning, moved by translation, input in world axes.
  Behaviour_JoystickControllable& controllable(MovementType mode, UiJoystick& stick) {
    SceneObject& o = make("Hero");
    auto& c = o.addComponent<Behaviour_JoystickControllable>();
    c._joystick = &stick;
    c._movementType = mode;
    c._customGravity = {};
    c._rotateTowardInput = false;
    c._cameraBasedMovement = false;
    return c;
  }
  // A wide slab whose top lies at y = 0: it is 1 high and centred at -0.5.
  SceneObject& floor() {
    SceneObject& f = make("Floor");
    f.transform().setPosition({0, -0.5f, 0});
    f.addComponent<BoxCollider>().setSize({100, 1, 100});
    return f;
  }
};

TEST_F(JoystickControllableTest, WithoutSmoothingTheSlightestDeflectionIsFullSpeed) {
  UiJoystick& stick = joystick<UiJoystick>();
  auto& hero = controllable(MovementType::Transform, stick);
  hero._speed = 3;
  hero._isSmooth = false;
  frames(1);
  stick.hold({0.05f, 0});
  advance(1);
  // The tolerance of 0.06 leaves room for one frame more or less, which is 3 / 60 = 0.05 units.
  EXPECT_NEAR(hero.transform().position().x, 3, 0.06);
  expectNear(hero.movementVelocity(), {3, 0, 0});
  hero._isSmooth = true;
  hero.transform().setPosition({});
  advance(1);
  EXPECT_NEAR(hero.transform().position().x, 0.15, 0.01);
}

// The last case is the delicate one: a camera looking straight down has a forward axis with no
// horizontal part, so the direction has to come from the camera's up axis instead. The expected
// directions all have length 1.
TEST_F(JoystickControllableTest, InputIsReadInTheMainCamerasHorizontalAxes) {
  UiJoystick& stick = joystick<UiJoystick>();
  auto& hero = controllable(MovementType::Transform, stick);
  hero._cameraBasedMovement = true;
  struct Case {
    Vec3 cameraEuler;
    Vec2 stick;
    Vec3 want;
  } cases[] = {
      {{0, 0, 0}, {0, 1}, {0, 0, 1}},     // looking down +z: up is +z
      {{0, 90, 0}, {0, 1}, {1, 0, 0}},    // looking down +x: up is +x
      {{45, 90, 0}, {1, 0}, {0, 0, -1}},  // tilted: the pitch drops out, right is -z
      {{90, 0, 0}, {0, 1}, {0, 0, 1}},    // straight down: the top of the picture is up
  };
  frames(1);
  for (const Case& c : cases) {
    camera->transform().setEuler(c.cameraEuler);
    stick.hold(c.stick);
    frames(1);
    expectNear(hero.movementDirection(), c.want);
  }
}

// Gravity and walking are gated differently: before PlayGame() the mover falls but ignores the
// held stick, and afterwards the same stick moves it.
TEST_F(JoystickControllableTest, AMoverFallsWhilePausedButWalksOnlyInPlay) {
  auto& manager = make("Game").addComponent<GameManager>();
  UiJoystick& stick = joystick<UiJoystick>();
  auto& hero = controllable(MovementType::CharacterController, stick);
  hero._customGravity = {0, -9.8f, 0};
  hero.object().addComponent<CharacterMover>();
  hero.transform().setPosition({0, 5, 0});
  floor();
  frames(1);
  stick.hold({1, 0});
  advance(0.25);
  // The fall has a constant speed and does not accelerate. The extra 1/60 s is the single frame
  // run before the stick was held, so y is about 5 - 9.8 * 0.2667 = 2.39.
  EXPECT_NEAR(hero.transform().position().y, 5 - 9.8 * (0.25 + 1 / 60.0), 0.01);  // 9.8 units a second, straight down
  // Another half second would carry the hero 4.9 units further down, well below the floor, so
  // stopping at 1 shows that the slab holds it.
  advance(0.5);
  EXPECT_NEAR(hero.transform().position().y, 1, 0.05);  // standing on the floor
  // The stick has been held to the right all this time, yet x has not moved.
  EXPECT_FLOAT_EQ(hero.transform().position().x, 0);
  manager.PlayGame();
  advance(0.5);
  EXPECT_NEAR(hero.transform().position().x, 0.5, 0.05);
}

TEST_F(JoystickControllableTest, AJumpSurvivesTheVelocityStepButSidewaysSpeedIsOverwritten) {
  UiJoystick& stick = joystick<UiJoystick>();
  auto& hero = controllable(MovementType::RigidbodyVelocity, stick);
  hero._customGravity = {0, -10, 0};
  hero._speed = 2;
  hero.object().addComponent<CapsuleCollider>();
  auto& body = hero.object().addComponent<RigidBody>();
  // Leaves _customGravity as the only downward pull; otherwise the expected fall of 10 * step()
  // per step would be wrong.
  body.setUseGravity(false);
  steps(1);
  // Clears the speed that gravity built up in the first step, so the count of steps below starts
  // from zero.
  body.setVelocity({});
  body.addForce({4, 6, 0}, ForceMode::VelocityChange);
  steps(1);
  // The sideways 4 is gone because the mode sets x and z from the centred stick, while y keeps the
  // jump's 6 less one step of gravity.
  expectNear(body.velocity(), {0, 6 - 10 * step(), 0});
  // The stick is read in the frame, after that frame's physics step: the step after walks.
  stick.hold({0, 1});
  steps(2);
  // Three steps of gravity have acted since the jump, hence 30 * step(), and full deflection at
  // speed 2 gives z = 2.
  expectNear(body.velocity(), {0, 6 - 30 * step(), 2});
}

TEST_F(JoystickControllableTest, TurningTowardTheInputKeepsTheLastFacingAfterRelease) {
  UiJoystick& stick = joystick<UiJoystick>();
  auto& hero = controllable(MovementType::Transform, stick);
  hero._rotateTowardInput = true;
  frames(1);
  stick.hold({-1, 0});
  advance(0.5);
  expectNear(hero.transform().forward(), {-1, 0, 0});
  EXPECT_NEAR(hero.transform().position().x, -0.5, 0.02);
  // With the stick released the direction is zero, which names no facing. The hero must keep the
  // old one and not snap to some default, and it must also stop where it is.
  stick.release();
  advance(0.5);
  expectNear(hero.transform().forward(), {-1, 0, 0});
  EXPECT_NEAR(hero.transform().position().x, -0.5, 0.02);
  EXPECT_EQ(hero.movementDirection(), Vec3(0, 0, 0));
}

// Follows one press from touch to lift: the background is visible only while a finger is down, but
// the direction outlives the lift and goes on driving the hero.
TEST_F(JoystickControllableTest, AfterReleasingAnUnresetableJoystickTheObjectKeepsMoving) {
  auto& stick = joystick<UnresetableJoystick>();
  auto& hero = controllable(MovementType::Transform, stick);
  frames(1);
  EXPECT_FALSE(stick.background->object().activeSelf());
  // A finger goes down at (60, 100), drags 40 pixels right of the centre and lifts.
  input.fingerDown(0, {60, 100});
  frames(1);
  EXPECT_TRUE(stick.background->object().activeSelf());
  input.fingerMove(0, {140, 100});
  frames(1);
  // Kept as measured, and the later expectations are built from it, so the test does not depend on
  // the exact deflection the drag produced.
  const Vec2 held = stick.direction();
  EXPECT_GT(held.x, 0.5f);
  input.fingerUp(0);
  frames(1);
  EXPECT_FALSE(stick.held());
  EXPECT_FALSE(stick.background->object().activeSelf());
  EXPECT_EQ(stick.direction(), held);
  const float x = hero.transform().position().x;
  advance(1);
  // At a speed of 1, one second covers a distance equal to the stored deflection.
  EXPECT_NEAR(hero.transform().position().x - x, held.x, 0.02);
  // The next press lands where the handle was last, half as far out again.
  EXPECT_NEAR(stick.lastHandlePosition().x, held.x * 50 * 1.5f, 1e-3);
  // The point lies far outside the 200 x 200 area, which shows that the remembered handle position
  // decides the direction and not the finger. If held.x were 0.8, the handle would be at 0.8 * 50
  // * 1.5 = 60, and 60 / 50 = 1.2 is cut to 1.
  input.fingerDown(0, {500, 500});
  frames(1);
  EXPECT_NEAR(stick.direction().x, std::min(1.0f, held.x * 1.5f), 1e-3);
}

// A missing joystick, body or mover is reported on each update and not just once. The falling
// height shows that gravity is still applied although there is no stick to read.
TEST_F(JoystickControllableTest, MissingPiecesAreLoggedEveryUpdateAndTheModeUpdateStillRuns) {
  UiJoystick& stick = joystick<UiJoystick>();
  auto& hero = controllable(MovementType::Transform, stick);
  hero._joystick = nullptr;
  hero._customGravity = {0, -1, 0};
  frames(3);
  EXPECT_EQ(log.count(LogLevel::Error, "You must set a joystick reference at Hero..."), 3);
  EXPECT_LT(hero.transform().position().y, 0);
  log.clear();
  hero.SetControlMode(int(MovementType::RigidbodyVelocity));
  // Physics steps here, since the velocity mode looks for its body in the physics update: two
  // steps, two errors.
  steps(2);
  EXPECT_EQ(log.count(LogLevel::Error, "Joystick mode is rigidbody but no one has been found in `Hero`."), 2);
  hero.SetControlMode(int(MovementType::CharacterController));
  frames(1);
  EXPECT_EQ(log.count(LogLevel::Error, "Joystick mode is `Character Controller` but no one has been found on `Hero`"), 1);
}

// UpdateComponents() makes the object's components match the current mode, so it is called again
// after the mode changes. The checks follow with no frame between, so removal has to take effect
// within the call, and pointers to the old body or collider must not be kept across it.
TEST_F(JoystickControllableTest, FittingComponentsSwapsBodyAndMoverForTheMode) {
  UiJoystick& stick = joystick<UiJoystick>();
  auto& hero = controllable(MovementType::RigidbodyVelocity, stick);
  hero._rotateTowardInput = true;
  SceneObject& o = hero.object();
  o.addComponent<CharacterMover>();
  hero.UpdateComponents();
  EXPECT_EQ(o.getComponent<CharacterMover>(), nullptr);
  ASSERT_NE(o.getComponent<RigidBody>(), nullptr);
  // Rotation is locked on the new body, so that collisions cannot spin a hero whose facing is set
  // from the stick.
  EXPECT_EQ(o.getComponent<RigidBody>()->constraints(), AxisLocks::Rotation);
  EXPECT_NE(o.getComponent<CapsuleCollider>(), nullptr);

  hero.SetControlMode(MovementType::CharacterController);
  hero.UpdateComponents();
  EXPECT_EQ(o.getComponent<RigidBody>(), nullptr);
  EXPECT_EQ(o.getComponent<CapsuleCollider>(), nullptr);
  EXPECT_NE(o.getComponent<CharacterMover>(), nullptr);
}

}  // namespace
}  // namespace qv::testing
