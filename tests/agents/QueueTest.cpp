// Queue actions in behaviour trees run by each agent's tree runner, and the releaser.
#include <memory>
#include <vector>

#include "agents/Action_PickQueuePosition.h"
#include "agents/Behaviour_QueueReleaser.h"
#include "core/Behaviour_ID.h"
#include "platform/bt/BehaviourTreeRunner.h"
#include "tests/agents/AgentsFixture.h"

namespace qv::testing {
namespace {

// Shared ownership lets several runners hold the same tree, as the tests do with pick; what
// differs between agents is read from each runner's own blackboard.
std::shared_ptr<BehaviourTree> tree(BtNodeSpec root) {
  auto t = std::make_shared<BehaviourTree>();
  t->root = std::move(root);
  return t;
}
BtNodeSpec leaf(std::string type, std::string id = "") {
  BtNodeSpec s;
  s.type = std::move(type);
  s.id = std::move(id);
  return s;
}

// A queue scene without an agents manager: the root and the releaser carry the same ID, and those
// who queue are plain tree runners with a mover. Call setUpQueue before adding them.
class QueueTest : public AgentsFixture {
 protected:
  // The root of queue Q at (0, 0, 10) facing +z... turned to face -z, so places run toward +z.
  void setUpQueue() {
    SceneObject& root = make("Counter");
    root.transform().setPosition({0, 0, 10});
    root.transform().setEuler({0, 180, 0});
    root.addComponent<Behaviour_ID>().setID("Q");
    releaserObject = &make("Releaser");
    releaserObject->addComponent<Behaviour_ID>().setID("Q");
    releaser = &releaserObject->addComponent<Behaviour_QueueReleaser>();
    game = &make("Game").addComponent<GameManager>();  // collects the ids at creation
  }
  BehaviourTreeRunner& queuer(const char* name, std::shared_ptr<BehaviourTree> t) {
    // Created asleep so that the tree is in place before the runner's first tick.
    SceneObject& o = scene().createAsleep(name);
    o.addComponent<PathMover>();
    auto& r = o.addComponent<BehaviourTreeRunner>();
    r.tree = std::move(t);
    scene().wake(o);
    return r;
  }
  SceneObject* releaserObject = nullptr;
  Behaviour_QueueReleaser* releaser = nullptr;
};

TEST_F(QueueTest, AgentsLineUpBehindTheRootAndMoveUpWhenTheFrontIsReleased) {
  setUpQueue();
  auto pick = tree(leaf("Action_PickQueuePosition", "Q"));
  auto& a = queuer("A", pick);
  // A frame between arrivals fixes the order: A has taken the front before B exists.
  frames(1);
  auto& b = queuer("B", pick);
  frames(1);
  auto& c = queuer("C", pick);
  frames(1);
  // Places lie one unit apart, opposite to the root's forward direction. Forward is -z here, so
  // index 0 is z 10, index 1 is z 11 and index 2 is z 12.
  EXPECT_NEAR(distance(a.blackboard().movePosition, {0, 0, 10}), 0, 1e-4f);
  EXPECT_NEAR(distance(b.blackboard().movePosition, {0, 0, 11}), 0, 1e-4f);
  EXPECT_NEAR(distance(c.blackboard().movePosition, {0, 0, 12}), 0, 1e-4f);
  EXPECT_NEAR(a.transform().forward().z, -1, 1e-4f);  // facing the way the root faces
  EXPECT_EQ(Action_PickQueuePosition::queueTransforms()["Q"].size(), 3u);  // once each, ticked every frame

  std::vector<SceneObject*> released;
  releaser->OnRemoveFromQueue.addListener(Delegate<void(SceneObject*)>::lambda([&](SceneObject* o) { released.push_back(o); }));
  auto exitTree = tree(leaf("Action_SetMovePositionToTransform", "Q"));
  // The replacement tree has no queueing action, so A stays out once it is released.
  releaser->_treeToSetOnRemove = exitTree;
  // The release takes effect within the call: the event and the new tree are checked before
  // another frame runs.
  releaser->ReleaseFirstOnQueue();
  ASSERT_EQ(released.size(), 1u);
  EXPECT_EQ(released[0], &a.object());
  EXPECT_EQ(a.tree, exitTree);  // a new tree: it does not rejoin
  // B and C learn their new places when their trees tick again, so B goes from z 11 to 10 and C
  // from 12 to 11.
  frames(1);
  EXPECT_NEAR(distance(b.blackboard().movePosition, {0, 0, 10}), 0, 1e-4f);
  EXPECT_NEAR(distance(c.blackboard().movePosition, {0, 0, 11}), 0, 1e-4f);
  EXPECT_EQ(Action_PickQueuePosition::queueTransforms()["Q"].size(), 2u);

  // The argument is how many to release, and it may exceed the queue's length: 5 with two waiting
  // releases B and then C, and the count of events rises from 1 to 3.
  releaser->ReleaseFromQueue(5);
  EXPECT_EQ(released.size(), 3u);
  EXPECT_EQ(released[1], &b.object());
  EXPECT_EQ(released[2], &c.object());
}

TEST_F(QueueTest, AReleasedAgentWithoutANewTreeRejoinsAtTheBack) {
  setUpQueue();
  auto pick = tree(leaf("Action_PickQueuePosition", "Q"));
  auto& a = queuer("A", pick);
  frames(1);
  auto& b = queuer("B", pick);
  frames(1);
  // With no replacement tree set, A keeps pick and joins again on its next tick, now behind B: B
  // gets z 10 and A gets z 11.
  releaser->ReleaseFirstOnQueue();
  frames(1);
  EXPECT_NEAR(distance(b.blackboard().movePosition, {0, 0, 10}), 0, 1e-4f);
  EXPECT_NEAR(distance(a.blackboard().movePosition, {0, 0, 11}), 0, 1e-4f);
}

TEST_F(QueueTest, UnknownQueuesAndTargetsChangeNothingAndMoveNoOne) {
  setUpQueue();
  int raised = 0;
  releaser->OnRemoveFromQueue.addListener(Delegate<void(SceneObject*)>::lambda([&](SceneObject*) { ++raised; }));
  releaser->ReleaseFirstOnQueue();  // nobody has joined Q yet
  EXPECT_EQ(raised, 0);

  auto& lost = queuer("Lost", tree(leaf("Action_PickQueuePosition", "Nowhere")));
  auto& seeker = queuer("Seeker", tree(leaf("Action_SetMovePositionToTransform", "Nowhere")));
  // Several frames, so that repeated failing ticks are shown to leave no trace either.
  frames(3);
  // Uses count because the [] operator would itself add an empty queue under this name.
  EXPECT_EQ(Action_PickQueuePosition::queueTransforms().count("Nowhere"), 0u);
  EXPECT_FALSE(lost.blackboard().hasMovePosition);
  EXPECT_EQ(lost.lastStatus(), BtStatus::Failure);
  EXPECT_FALSE(seeker.blackboard().hasMovePosition);
  EXPECT_EQ(seeker.lastStatus(), BtStatus::Failure);
}

TEST_F(QueueTest, ADestroyedAgentLeavesItsQueue) {
  setUpQueue();
  auto pick = tree(leaf("Action_PickQueuePosition", "Q"));
  auto& a = queuer("A", pick);
  auto& b = queuer("B", pick);
  frames(1);
  a.object().destroy();
  // No release is called: the destruction alone has to shorten the queue, and this frame lets B
  // tick and take the front.
  frames(1);
  EXPECT_EQ(Action_PickQueuePosition::queueTransforms()["Q"].size(), 1u);
  EXPECT_NEAR(distance(b.blackboard().movePosition, {0, 0, 10}), 0, 1e-4f);
}

TEST_F(QueueTest, AQueuedAgentWalksToItsPlace) {
  setUpQueue();
  // setUpQueue makes no grid, and walking needs one. Centred on the origin, it reaches 20 units
  // each way, enough for the walk from z 0 to z 10.
  nav = &configured<NavGrid>("Nav", [](NavGrid& g) { g.width = g.depth = 40; });
  BtNodeSpec walk;
  walk.type = "Sequence";
  // Order matters: the first action writes the move position that the second one walks to.
  walk.children = {leaf("Action_PickQueuePosition", "Q"), leaf("Action_MoveToPosition")};
  auto& a = queuer("A", tree(walk));
  advance(8);
  // The wider tolerance allows the mover to stop a little short of its place.
  EXPECT_NEAR(distance(a.transform().position(), {0, 0, 10}), 0, 0.35f);
}

}  // namespace
}  // namespace qv::testing
