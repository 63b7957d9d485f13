/*
 * Checks a release jump, a swipe dash and a projectile arc by running whole frames against real
 * physics. The fixture registers the component types first, then builds a floor and a game manager
 * that the tests share. Touches arrive as scripted JSON lines: play() hands them to the input
 * system, and later frames() calls carry them to the behaviours. Objects and scripts must
 * therefore be set up before the frames that are meant to see them, and the checks read the state
 * those frames leave behind.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "character/Behaviour_PlayerReleaseJump.h"
#include "character/Behaviour_ProjectileParabola.h"
#include "character/Behaviour_SwipeDash.h"
#include "character/RegisterCharacter.h"
#include "components/Behaviour_GroundDetector.h"
#include "components/RegisterComponents.h"
#include "core/GameManager.h"
#include "core/RegisterCore.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/input/InputState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/physics/RigidBody.h"
#include "platform/schema/Schema.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

class JumpsAndDashesTest : public TestRuntime {
 protected:
  JumpsAndDashesTest() {
    registerCoreComponents(registry);
    registerPhysicsComponents(registry);
    registerComponentsComponents(registry);
    registerCharacterComponents(registry);
    // Lets pixel distances in the scripts be compared directly with a swipe threshold: a flick
    // from x 100 to 110 measures 10.
    rt->project().screen.dpi = 160;  // one scaled unit per pixel
    SceneObject& floor = make("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    // Centred at y = -0.5 and 1 high, the box has its top face at y = 0, which the heights below
    // rely on.
    floor.addComponent<BoxCollider>().setSize({50, 1, 50});
    // The object's name matters, because the jump script sends PlayGame to "Game" by name.
    manager = &make("Game").addComponent<GameManager>();
  }
  void play(const std::string& text) {
    // The player is a member because the frames that read it run after this method has returned. A
    // second call would destroy the first player.
    script = std::make_unique<InputScriptPlayer>(*rt, InputScript::parse(text), "input.jsonl");
    rt->system<InputState>().addSource(*script);
  }
  // A capsule standing on the floor with a ground detector at its feet.
  Behaviour_PlayerReleaseJump& jumper() {
    SceneObject& body = scene().createAsleep("Jumper");
    body.transform().setPosition({0, 1.05f, 0});
    body.addComponent<CharacterMover>();
    SceneObject& feet = scene().createAsleep("Feet", &body.transform());
    // The feet end up at y = 1.05 - 0.9 = 0.15, well within the detector's range of 0.5 above the
    // floor.
    feet.transform().setLocalPosition({0, -0.9f, 0});
    feet.addComponent<Behaviour_GroundDetector>().setRange(0.5f);
    auto& jump = body.addComponent<Behaviour_PlayerReleaseJump>();
    jump._jumpUpForce = 2;
    jump._jumpForwardForce = 3;
    jump.OnJump.addListener(Delegate<void()>::lambda([this] { ++jumps; }));
    // Waking comes last, so the components start with the child, the forces and the listener
    // already in place.
    scene().wake(body);
    return jump;
  }

  Registry registry;
  GameManager* manager = nullptr;
  std::unique_ptr<InputScriptPlayer> script;
  int jumps = 0;
};

TEST_F(JumpsAndDashesTest, ALiftOnTheGroundInPlayJumpsWithTheTakeOffSpeedAndOnlyThen) {
  auto& jump = jumper();
  frames(30);
  EXPECT_NEAR(jump._verticalVelocity.y, -4, 0.3f);  // pressed to the ground, not falling faster
  // Paused: no jump. Playing: a jump. In the air: no second jump.
  play("{\"frame\": 2, \"event\": \"finger_down\", \"id\": 1, \"x\": 10, \"y\": 10}\n"
       "{\"frame\": 4, \"event\": \"finger_up\", \"id\": 1}\n"
       "{\"frame\": 6, \"event\": \"call\", \"object\": \"Game\", \"op\": \"PlayGame\"}\n"
       "{\"frame\": 8, \"event\": \"finger_down\", \"id\": 2, \"x\": 10, \"y\": 10}\n"
       "{\"frame\": 10, \"event\": \"finger_up\", \"id\": 2}\n"
       "{\"frame\": 20, \"event\": \"finger_down\", \"id\": 3, \"x\": 10, \"y\": 10}\n"
       "{\"frame\": 22, \"event\": \"finger_up\", \"id\": 3}\n");
  // Script frames count from play(), not from the 30 settling frames. These eight cover the first
  // tap, lifted at frame 4, and the PlayGame call at 6.
  frames(8);
  EXPECT_EQ(jumps, 0);
  // Up to frame 13, which takes in the second lift at frame 10, now with the game in play.
  frames(5);
  EXPECT_EQ(jumps, 1);
  EXPECT_FLOAT_EQ(jump.takeOffSpeed(), std::sqrt(60.0f));
  EXPECT_GT(jump.transform().position().y, 1.1f);
  // Up to frame 25, past the third lift at frame 22, when the body is still airborne.
  frames(12);
  EXPECT_EQ(jumps, 1);
  EXPECT_GT(jump.transform().position().z, 0.3f);  // forward along the facing
}

TEST_F(JumpsAndDashesTest, AFlickAtTheThresholdDoesNotDashAndALongerOneDashesSideways) {
  SceneObject& runner = make("Runner");
  runner.transform().setPosition({0, 3, 0});
  runner.addComponent<BoxCollider>();
  auto& body = runner.addComponent<RigidBody>();
  // Without gravity, and 3 units up, the body has no other cause of motion than the dash.
  body.setUseGravity(false);
  auto& dash = runner.addComponent<Behaviour_SwipeDash>();
  dash._threshold = 10;
  dash._dashAmount = 5;
  play("{\"frame\": 1, \"event\": \"finger_down\", \"id\": 1, \"x\": 100, \"y\": 100}\n"
       "{\"frame\": 3, \"event\": \"finger_up\", \"id\": 1, \"x\": 110, \"y\": 100}\n"
       "{\"frame\": 6, \"event\": \"finger_down\", \"id\": 2, \"x\": 100, \"y\": 100}\n"
       "{\"frame\": 8, \"event\": \"finger_up\", \"id\": 2, \"x\": 80, \"y\": 100}\n");
  // The first flick covers 110 - 100 = 10, exactly the threshold, so the comparison has to be
  // strict. The second covers 80 - 100 = -20 and ends at frame 8, within the next four frames.
  frames(6);
  EXPECT_FLOAT_EQ(body.velocity().x, 0);
  frames(4);
  EXPECT_NEAR(body.velocity().x, -5, 0.01f);  // a leftward flick, all of it sideways
}

// The start point is stored along with the samples, so three samples over 6 units give x = 0, 2, 4
// and 6.
TEST_F(JumpsAndDashesTest, AnArcOfThreeSamplesHasFourPointsAndAWallCutsIt) {
  SceneObject& start = make("Start");
  SceneObject& target = make("Target");
  target.transform().setPosition({6, 0, 0});
  auto& arc = make("Arc").addComponent<Behaviour_ProjectileParabola>();
  arc._startPoint = &start.transform();
  arc._target = &target.transform();
  arc._useFixedTime = true;
  arc._flightTime = 1;
  start.transform().setPosition({0, 0.5f, 0});
  target.transform().setPosition({6, 0.5f, 0});
  frames(1);
  ASSERT_EQ(arc.trajectory().size(), 4u);
  EXPECT_NEAR(arc.trajectory()[1].x, 2, 1e-4);
  EXPECT_GT(arc.trajectory()[1].y, 0.5f);  // it rises before it falls back
  EXPECT_EQ(arc.trajectory()[3], Vec3(6, 0.5f, 0));

  SceneObject& wall = make("Wall");
  // Centred at x = 1 and 0.2 thick, the wall has its near face at 0.9, inside the first segment
  // from x = 0 to 2. The path then holds just the start and the hit.
  wall.transform().setPosition({1, 2, 0});
  wall.addComponent<BoxCollider>().setSize({0.2f, 4, 4});
  arc._StopOnCollision = true;
  frames(2);
  ASSERT_EQ(arc.trajectory().size(), 2u);
  EXPECT_NEAR(arc.trajectory()[1].x, 0.9f, 0.05f);  // the face of the wall
}

}  // namespace
}  // namespace qv::testing
