// Agents: the searches, the follow roll, arrivals and cool-downs, the target
// list and the end of the game.
#include "tests/agents/AgentsFixture.h"

namespace qv::testing {
namespace {

using AgentTest = AgentsFixture;

// An agent that takes every target it finds and whose timed calls stay out of the way.
void eager(Behaviour_Agent& a) {
  a._probabilityToFollow = 100;
  a._rateFindTime = 1000;
  a._changeRandomDirectionTime = 1000;
  a._timeoutStopped = 1000;
  a._moveSpeed = 0.0001f;
}

TEST_F(AgentTest, TheDistanceSearchTakesTheNearestTargetInsideTheLimitEarlierOnTies) {
  for (FindMethod method : {FindMethod::Distance, FindMethod::DistanceAndWeights}) {
    SCOPED_TRACE(int(method));
    // Roots only, gathered first: destroying a root takes its children with it.
    const std::vector<SceneObject*> roots = scene().roots();
    for (SceneObject* o : roots) o->destroy();
    frames(1);
    world(method);
    Behaviour_Agent& a = agent("A", {0, 0, 0}, eager);
    target("AtLimit", {20, 0, 0});   // exactly at _distanceDetection: not found
    Transform& first = target("First", {0, 0, 5});
    target("Tie", {5, 0, 0});         // same distance, later in the list
    frames(1);                        // first frames: set-up and the targets join
    a.FindTargetWithDistance();
    EXPECT_EQ(a.destination(), &first);
  }
}

TEST_F(AgentTest, NothingInsideTheLimitAndTheAgentItselfAreNeverChosen) {
  world();
  Behaviour_Agent& a = agent("A", {0, 0, 0}, eager);
  a.object().addComponent<Behaviour_TargetSubscribe>()._weight = 10;  // the agent is a target too
  target("Far", {20, 0, 0});
  frames(1);
  a.FindTargetWithDistance();
  EXPECT_EQ(a.destination(), nullptr);
  int found = 0;
  a.onFoundTarget().addListener(counter(found));
  a.FindTargetWithWeight();  // the weighted draw has no limit, but skips the agent itself
  if (a.destination()) {
    EXPECT_EQ(a.destination()->object().name(), "Far");
  }
}

TEST_F(AgentTest, TheFollowRollTakesZeroToNinetyNineInclusive) {
  world();
  Behaviour_Agent& a = agent("A", {0, 0, 0}, eager);
  int taken = 0;
  a._probabilityToFollow = 0;
  for (int i = 0; i < 20000; ++i) taken += a.CanFollow();
  EXPECT_GT(taken, 100);  // 1 in 100: a roll of 0
  EXPECT_LT(taken, 300);
  a._probabilityToFollow = 99;
  taken = 0;
  for (int i = 0; i < 5000; ++i) taken += a.CanFollow();
  EXPECT_EQ(taken, 5000);
  a._probabilityToFollow = 98.5f;  // a roll of 99 fails
  taken = 0;
  for (int i = 0; i < 5000; ++i) taken += a.CanFollow();
  EXPECT_LT(taken, 5000);
}

TEST_F(AgentTest, ASecondArrivalRestartsTheCoolDown) {
  world();
  Behaviour_Agent& a = agent("A", {0, 0, 0}, eager);
  frames(1);
  a.ReachTarget();
  advance(2);
  a.ReachTarget();
  advance(4.9);
  EXPECT_TRUE(a._inReachedCoolDown);  // 6.9 s after the first arrival, 4.9 after the second
  advance(0.2);
  EXPECT_FALSE(a._inReachedCoolDown);
}

TEST_F(AgentTest, ReachingAWanderPointIsAnArrivalWithACoolDown) {
  world();
  Behaviour_Agent& a = agent("A", {0, 0, 0}, eager);
  int reached = 0;
  a.onReachTarget().addListener(counter(reached));
  frames(1);
  a.FreeWalking();
  Transform* point = a.destination();
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->position().y, 0);
  a.transform().setPosition(point->position());
  frames(1);
  EXPECT_EQ(reached, 1);
  EXPECT_TRUE(a._inReachedCoolDown);
  EXPECT_NE(a.destination(), point);  // a fresh wander point
  EXPECT_EQ(a._lastReached.get(), point);
}

TEST_F(AgentTest, WanderPointsStayInsideTheGridOrFallBackToTheAxis) {
  world(FindMethod::Distance, 20);  // half-widths 10: coordinates beyond ±9 become 0
  Behaviour_Agent& a = agent("A", {0, 0, 0}, eager);
  frames(1);
  for (int i = 0; i < 200; ++i) {
    Transform* p = a.RandomTarget();
    const Vec3 v = p->position();
    EXPECT_TRUE(v.x == 0 || std::abs(v.x) <= 9) << v.x;
    EXPECT_TRUE(v.z == 0 || std::abs(v.z) <= 9) << v.z;
    // 35 from the origin never fits in this grid on both axes: at least one became 0.
    EXPECT_TRUE(v.x == 0 || v.z == 0);
  }
}

TEST_F(AgentTest, OnePurgeDropsEveryInactiveTargetAndADisabledSubscriberStaysOut) {
  Manager_Agents& m = world();
  Transform& a = target("A", {1, 0, 0});
  Transform& b = target("B", {2, 0, 0});
  Transform& c = target("C", {3, 0, 0});
  Transform& d = target("D", {4, 0, 0});
  frames(1);
  ASSERT_EQ(m.GetTargets().size(), 4u);
  b.object().setActive(false);
  c.object().setActive(false);
  m.CheckTargetsNulls();
  ASSERT_EQ(m.GetTargets().size(), 2u);
  EXPECT_EQ(m.GetTargets()[0].get(), &a);
  EXPECT_EQ(m.GetTargets()[1].get(), &d);
  auto* sub = d.object().getComponent<Behaviour_TargetSubscribe>();
  sub->setEnabled(false);
  sub->setEnabled(true);
  frames(1);
  EXPECT_EQ(m.GetTargets().size(), 1u);
}

TEST_F(AgentTest, WeightedDrawsFollowTheWeightsAndAnEmptyOrWeightlessListGivesNothing) {
  Manager_Agents& m = world(FindMethod::Weight);
  EXPECT_EQ(m.GetTargetWithWeight(), nullptr);
  Transform& zero = target("Zero", {1, 0, 0}, 0);
  frames(1);
  EXPECT_EQ(m.GetTargetWithWeight(), nullptr);  // refused: no positive weight
  Transform& heavy = target("Heavy", {2, 0, 0}, 30);
  frames(1);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(m.GetTargetWithWeight(), &heavy);
  zero.object().getComponent<Behaviour_TargetSubscribe>()->SetWeight(-1);
  EXPECT_EQ(m.GetTargetWithWeight(), nullptr);  // a negative weight refuses the refill

  Behaviour_Agent& a = agent("A", {0, 0, 0}, eager);
  zero.object().setActive(false);
  heavy.object().setActive(false);
  int found = 0;
  a.onFoundTarget().addListener(counter(found));
  frames(1);
  a.FindTargetWithWeight();
  EXPECT_EQ(found, 0);
  EXPECT_EQ(a.destination(), nullptr);
  advance(0.2);  // it keeps wandering
  ASSERT_NE(a.destination(), nullptr);
  EXPECT_EQ(a.destination()->object().name(), "Wander Point");
}

TEST_F(AgentTest, TheGameEndingStopsAgentsAndNeverReachesOneDestroyedBefore) {
  world();
  Behaviour_Agent& a = agent("A", {0, 0, 0});
  Behaviour_Agent& b = agent("B", {3, 0, 0});
  frames(2);
  b.object().destroy();
  frames(1);
  game->PlayGame();
  game->WinGame();
  EXPECT_FALSE(a.enabled());
  EXPECT_FALSE(a.getComponent<PathMover>()->enabled());
  EXPECT_FALSE(a.getComponent<DestinationSetter>()->enabled());
  EXPECT_FALSE(a.isCalling());  // the timed calls went with the disabling
}

TEST_F(AgentTest, AFoundTargetPausesSearchingThenRaisesLostAfterTheFollowTime) {
  world();
  Behaviour_Agent& a = agent("A", {0, 0, 0}, [](Behaviour_Agent& a) {
    eager(a);
    a._followTargetTime = 3;
  });
  target("T", {4, 0, 0});
  int found = 0, lost = 0;
  a.onFoundTarget().addListener(counter(found));
  a.onLostTarget().addListener(counter(lost));
  frames(1);
  a.FindTargetWithDistance();
  EXPECT_EQ(found, 1);
  EXPECT_FALSE(a._lookingForTarget);
  a.FindTargetWithDistance();  // following: no search
  EXPECT_EQ(found, 1);
  advance(3.1);
  EXPECT_EQ(lost, 1);
  EXPECT_TRUE(a._lookingForTarget);
}

}  // namespace
}  // namespace qv::testing
