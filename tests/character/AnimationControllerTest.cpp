/*
 * Checks the numbers a humanoid animation controller writes into its state machine: a movement
 * amount, expressed as current speed over top speed, and an on-air flag. The fixture builds one
 * hero whose controller drives a ClipStateMachine. A test then attaches one source of speed
 * (custom values, a joystick runner, an auto-mover or a path follower), lets time run and reads
 * the amount back from the machine. The sources sit on objects of their own, so the controller
 * reaches them only through the pointers the tests set.
 */
#include <gtest/gtest.h>

#include "character/Behaviour_HumanoidBaseAnimationController.h"
#include "character/Behaviour_JoystickControllable.h"
#include "components/Behaviour_AutoMove.h"
#include "components/Behaviour_GroundDetector.h"
#include "platform/anim/ClipStateMachine.h"
#include "platform/input/UiJoystick.h"
#include "platform/nav/NavGrid.h"
#include "platform/nav/PathMover.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Transform.h"
#include "tests/character/CharacterFixture.h"

namespace qv::testing {
namespace {

class AnimationControllerTest : public CharacterFixture {
 protected:
  AnimationControllerTest() {
    SceneObject& o = make("Hero");
    machine = &o.addComponent<ClipStateMachine>();
    // The amount starts at 0.7, a value no test expects, so a passing check shows that the
    // controller really wrote the parameter.
    machine->parameters = {{"MovementAmount", ParameterKind::Float, 0.7f}, {"OnAir", ParameterKind::Bool, 0}};
    machine->onCreate();  // the parameters were set after creation
    controller = &o.addComponent<Behaviour_HumanoidBaseAnimationController>();
    controller->_animator = machine;
  }
  float amount() const { return machine->getFloat("MovementAmount"); }

  ClipStateMachine* machine = nullptr;
  Behaviour_HumanoidBaseAnimationController* controller = nullptr;
};

// Zero over zero would be NaN in plain float division, and NaN compares unequal to 0, so the first
// check fails unless that case is handled. Afterwards 1 / 4 gives 0.25.
TEST_F(AnimationControllerTest, CustomSpeedsGiveTheirRatioAndZeroOverZeroIsZero) {
  controller->setUseCustomInput(true);
  controller->SetCustomMaxSpeed(0);
  controller->SetCustomCurrentSpeed(0);
  frames(1);
  EXPECT_EQ(amount(), 0);
  controller->SetCustomMaxSpeed(4);
  controller->SetCustomCurrentSpeed(1);
  frames(1);
  EXPECT_FLOAT_EQ(amount(), 0.25f);
}

TEST_F(AnimationControllerTest, AJoystickControllerReportsItsBodysSpeedAgainstItsTopSpeed) {
  UiJoystick& stick = joystick<UiJoystick>();
  SceneObject& o = make("Runner");
  o.addComponent<CapsuleCollider>();
  // Both the body's own gravity and the runner's custom gravity are off, so the measured velocity
  // holds only what the stick causes: half deflection at speed 4 is 2 units a second, and 2 / 4 =
  // 0.5.
  o.addComponent<RigidBody>().setUseGravity(false);
  auto& runner = o.addComponent<Behaviour_JoystickControllable>();
  runner._joystick = &stick;
  runner._customGravity = {};
  runner._speed = 4;
  controller->_joystickController = &runner;
  steps(1);
  stick.hold({0.5f, 0});
  steps(3);
  EXPECT_NEAR(amount(), 0.5f, 1e-4);
  // Moved by translation there is no velocity to measure.
  runner.SetControlMode(MovementType::Transform);
  steps(1);
  EXPECT_EQ(amount(), 0);
}

TEST_F(AnimationControllerTest, AnAutoMoverCountsAsFullSpeedWhileItMoves) {
  auto& mover = make("Walker").addComponent<Behaviour_AutoMove>();
  mover.moveType = MoveType::DirectTranslate;
  mover.dontRequideGameState = true;
  mover.moveDirection = {1, 0, 0};
  mover.moveSpeed = 1;
  controller->_autoMove = &mover;
  steps(1);
  EXPECT_EQ(amount(), 1);
  mover.StopMoving();
  steps(1);
  EXPECT_EQ(amount(), 0);
}

TEST_F(AnimationControllerTest, APathFollowerReportsItsSpeedAgainstItsMaximum) {
  make("Nav").addComponent<NavGrid>();  // 20 x 20 open nodes, no ground or obstacle tests
  SceneObject& walker = make("Walker");
  walker.transform().setPosition({-5.5f, 0, 0.5f});
  auto& mover = walker.addComponent<PathMover>();
  mover.maxSpeed = 4;
  controller->_pathMover = &mover;
  frames(2);
  EXPECT_EQ(amount(), 0);  // no destination: standing
  // The way is 11 units long, which takes at least 2.75 s at speed 4, so one second in the walker
  // is still under way and not yet braking for its goal.
  mover.setDestination({5.5f, 0, 0.5f});
  advance(1);
  EXPECT_NEAR(amount(), 1, 1e-3);  // cruising at its top speed
  EXPECT_NEAR(amount(), mover.velocity().length() / 4, 1e-6);
}

TEST_F(AnimationControllerTest, InTheAirTheAmountHoldsAndTheGroundDetectorSwitchesOnAir) {
  SceneObject& floor = make("Floor");
  // The box is 1 high and centred at -0.5, so its top lies at y = 0. Feet at height 1 find it
  // within their range of 2; at height 10 they do not.
  floor.transform().setPosition({0, -0.5f, 0});
  floor.addComponent<BoxCollider>().setSize({20, 1, 20});
  SceneObject& feet = make("Feet");
  feet.transform().setPosition({0, 1, 0});
  auto& ground = feet.addComponent<Behaviour_GroundDetector>();
  ground.setRange(2);
  controller->_groundDetector = &ground;
  controller->setUseCustomInput(true);
  controller->SetCustomCurrentSpeed(0.5f);
  steps(3);
  EXPECT_FALSE(machine->getBool("OnAir"));
  EXPECT_FLOAT_EQ(amount(), 0.5f);

  feet.transform().setPosition({0, 10, 0});
  // The new speed is set while airborne and must not show yet: the amount stays at 0.5 until the
  // feet are back over the floor, and only then becomes 1.
  controller->SetCustomCurrentSpeed(1);
  steps(3);
  EXPECT_TRUE(machine->getBool("OnAir"));
  EXPECT_FLOAT_EQ(amount(), 0.5f);

  feet.transform().setPosition({0, 1, 0});
  steps(3);
  EXPECT_FALSE(machine->getBool("OnAir"));
  EXPECT_FLOAT_EQ(amount(), 1);
}

// The error is expected once per frame, two for two frames, so it is not limited to the first
// occurrence, and a missing machine must not crash the update.
TEST_F(AnimationControllerTest, WithoutAStateMachineEveryFrameIsLogged) {
  controller->_animator = nullptr;
  frames(2);
  EXPECT_EQ(log.count(LogLevel::Error, "Behaviour_HumanoidBaseAnimationController on 'Hero' has no animation state machine"), 2);
}

}  // namespace
}  // namespace qv::testing
