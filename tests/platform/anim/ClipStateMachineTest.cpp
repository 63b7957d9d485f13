/*
 * Drives a state machine that chooses which clip a ClipPlayer plays, using a scene written as
 * JSON. The tests set parameters, run single frames and then read the state, since a transition is
 * taken during a frame and not in the setter. The machine makes at most one transition a frame
 * here, so the number of frames in each test is part of what it checks. Refused calls and mistakes
 * in the graph are looked for in the log.
 */
#include <gtest/gtest.h>

#include "platform/anim/ClipPlayer.h"
#include "platform/anim/ClipStateMachine.h"
#include "tests/platform/anim/AnimFixture.h"

namespace qv::testing {
namespace {

// Idle and Run by the movement amount, Air while airborne, Wave once per trigger; Wave goes back
// to Idle at once, which takes a frame of its own.
const char* kScene = R"({"objects": [{"name": "Hero", "components": [
  {"type": "ClipPlayer", "fields": {"playOnStart": false, "clips": [{"name": "idle"}, {"name": "run"}, {"name": "air"}, {"name": "wave"}]}},
  {"type": "ClipStateMachine", "fields": {
    "parameters": [{"name": "MovementAmount"}, {"name": "OnAir", "kind": "Bool"}, {"name": "Wave", "kind": "Trigger"},
                   {"name": "Lives", "kind": "Int", "value": 3}],
    "states": [
      {"name": "Idle", "clip": "idle", "transitions": [
        {"to": "Air", "conditions": [{"parameter": "OnAir", "test": "IsSet"}]},
        {"to": "Run", "conditions": [{"parameter": "MovementAmount", "test": "Greater", "threshold": 0.1}]},
        {"to": "Wave", "conditions": [{"parameter": "Wave", "test": "IsSet"}, {"parameter": "Lives", "test": "NotEqual", "threshold": 0}]}]},
      {"name": "Run", "clip": "run", "transitions": [
        {"to": "Air", "conditions": [{"parameter": "OnAir", "test": "IsSet"}]},
        {"to": "Idle", "conditions": [{"parameter": "MovementAmount", "test": "Less", "threshold": 0.1}]}]},
      {"name": "Air", "clip": "air", "transitions": [{"to": "Idle", "conditions": [{"parameter": "OnAir", "test": "IsUnset"}]}]},
      {"name": "Wave", "clip": "wave", "transitions": [{"to": "Idle"}]}]}}]}]})";

class ClipStateMachineTest : public AnimFixture {
 protected:
  void SetUp() override {
    load(kScene);
    machine = &component<ClipStateMachine>("Hero");
    player = &component<ClipPlayer>("Hero");
    // The first frame starts the machine, so each test begins in Idle, the first state listed.
    frames(1);
  }
  ClipStateMachine* machine = nullptr;
  ClipPlayer* player = nullptr;
};

TEST_F(ClipStateMachineTest, ConditionsOnParametersChooseTheStateAndItsClip) {
  EXPECT_EQ(machine->currentState(), "Idle");
  EXPECT_TRUE(player->isPlaying("idle"));
  machine->setFloat("MovementAmount", 0.5f);
  frames(1);
  EXPECT_EQ(machine->currentState(), "Run");
  EXPECT_TRUE(player->isPlaying("run"));
  // Airborne wins over running because its transition comes first; landing goes through Idle
  // back to Run, one state a frame.
  machine->setBool("OnAir", true);
  frames(1);
  EXPECT_EQ(machine->currentState(), "Air");
  machine->setBool("OnAir", false);
  frames(1);
  EXPECT_EQ(machine->currentState(), "Idle");
  frames(1);
  EXPECT_EQ(machine->currentState(), "Run");
  // Testing a condition does not use up a number: the amount that led to Run twice is still 0.5.
  // Only triggers are spent.
  EXPECT_FLOAT_EQ(machine->getFloat("MovementAmount"), 0.5f);
}

TEST_F(ClipStateMachineTest, ATriggerIsSpentByTheTransitionThatUsedIt) {
  machine->SetTrigger("Wave");
  // A waiting trigger reads as true through getBool, which lets the test see when it is spent.
  EXPECT_TRUE(machine->getBool("Wave"));
  // From Idle, OnAir is false and MovementAmount is not above 0.1, so the first two transitions
  // fail; the third passes because the trigger is set and Lives is 3, not 0.
  frames(1);
  EXPECT_EQ(machine->currentState(), "Wave");
  EXPECT_FALSE(machine->getBool("Wave"));
  frames(1);
  EXPECT_EQ(machine->currentState(), "Idle");
  // Further frames show that the spent trigger does not start the wave again.
  frames(3);
  EXPECT_EQ(machine->currentState(), "Idle");
  // A condition on a whole number holds the trigger back until it passes too.
  machine->setInt("Lives", 0);
  // With Lives at 0 the NotEqual condition fails, so the transition is not taken and the trigger
  // stays set. Raising Lives to 1 lets the same trigger through without setting it again.
  machine->setTrigger("Wave");
  frames(2);
  EXPECT_EQ(machine->currentState(), "Idle");
  EXPECT_TRUE(machine->getBool("Wave"));
  machine->setInt("Lives", 1);
  frames(1);
  EXPECT_EQ(machine->currentState(), "Wave");
}

TEST_F(ClipStateMachineTest, UnknownNamesAndOtherKindsAreRefusedEveryTime) {
  EXPECT_FALSE(machine->setFloat("Speed", 1));
  EXPECT_FALSE(machine->setFloat("OnAir", 1));
  EXPECT_FALSE(machine->setBool("MovementAmount", true));
  EXPECT_FALSE(machine->setTrigger("OnAir"));
  // A read with the right name and kind returns the authored value and adds no error to the count
  // below.
  EXPECT_EQ(machine->getInt("Lives"), 3);
  EXPECT_FALSE(machine->enterState("Swim"));
  // Four refused setters and one unknown state make five errors, one for each call.
  EXPECT_EQ(log.count(LogLevel::Error), 5);
  EXPECT_TRUE(logged(LogLevel::Error, "has 'OnAir' as a boolean parameter"));
  EXPECT_EQ(machine->currentState(), "Idle");
}

TEST_F(ClipStateMachineTest, ASwitchedOffMachineKeepsItsStateButTakesParameters) {
  machine->setEnabled(false);
  // The setter still stores the value while the machine is off; the Idle to Run transition waits
  // for the first frame after it is switched on.
  machine->setFloat("MovementAmount", 1);
  frames(2);
  EXPECT_EQ(machine->currentState(), "Idle");
  machine->setEnabled(true);
  frames(1);
  EXPECT_EQ(machine->currentState(), "Run");
}

TEST_F(ClipStateMachineTest, MistakesInTheAuthoredGraphAreNamedAtCreation) {
  log.clear();
  // This second scene leaves out the ClipPlayer on purpose. The machine and player pointers were
  // looked up in the first scene, so after this load the test reads only the log.
  load(R"({"objects": [{"name": "Hero", "components": [{"type": "ClipStateMachine", "fields": {
    "states": [{"name": "A", "clip": "a", "transitions": [{"to": "B"}, {"to": "A", "conditions": [{"parameter": "X"}]}]}]}}]}]})");
  EXPECT_TRUE(logged(LogLevel::Error, "leads to 'B', which is not a state"));
  EXPECT_TRUE(logged(LogLevel::Error, "tests 'X', which is not a parameter"));
  // The two graph errors are checked before any frame has run; the missing player is looked for
  // after one, when the machine has had to play its first clip.
  frames(1);
  EXPECT_TRUE(logged(LogLevel::Error, "needs a ClipPlayer on the same object to play 'a'"));
}

}  // namespace
}  // namespace qv::testing
