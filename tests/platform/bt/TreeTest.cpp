// Behaviour-tree nodes, composites and the runner.
#include <memory>
#include <string>
#include <vector>

#include "platform/bt/BehaviourTree.h"
#include "platform/bt/BehaviourTreeRunner.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

// A leaf that answers from a script of statuses and notes its calls.
struct Script {
  std::vector<BtStatus> answers;
  // Index of the next answer; it carries on across runs of the leaf and is not rewound by start.
  size_t next = 0;
  std::vector<std::string> calls;
};
// Scripts are kept outside the nodes and keyed by leaf name, because buildTree creates the leaves
// and a test holds no pointer to them. The records therefore also outlive the tree, so calls made
// during disposal can still be read.
std::map<std::string, Script>& scripts() {
  static std::map<std::string, Script> s;
  return s;
}

class ScriptedLeaf : public BtNode {
 public:
  explicit ScriptedLeaf(std::string name) : name_(std::move(name)) {}
  void dispose(BtContext&) override { log("dispose"); }

 protected:
  void start(BtContext&) override { log("start"); }
  BtStatus update(BtContext&) override {
    Script& s = scripts()[name_];
    log("update");
    // Once the script is used up, or if none was given, the leaf succeeds on every update; the
    // Repeat test relies on this for its unscripted children.
    return s.next < s.answers.size() ? s.answers[s.next++] : BtStatus::Success;
  }
  void stop(BtContext&) override { log("stop"); }

 private:
  void log(const char* what) { scripts()[name_].calls.push_back(what); }
  std::string name_;
};

// Builds a node description by hand. A count of -1 stands for no limit on a Repeat, as the endless
// case below shows.
BtNodeSpec form(std::string type, std::vector<BtNodeSpec> children = {}, std::string id = "", int count = -1) {
  BtNodeSpec s;
  s.type = std::move(type);
  s.children = std::move(children);
  s.id = std::move(id);
  s.count = count;
  return s;
}
// The leaf's name travels in the id field, from which the registered factory hands it to
// ScriptedLeaf.
BtNodeSpec leaf(std::string name) { return form("Scripted", {}, std::move(name)); }

class TreeTest : public TestRuntime {
 protected:
  TreeTest() {
    // The map is static and survives from one test to the next, so old answers and calls must be
    // dropped first.
    scripts().clear();
    BtLeaves::add("Scripted", [](const BtNodeSpec& s) { return std::make_unique<ScriptedLeaf>(s.id); });
  }
  std::unique_ptr<BtNode> build(const BtNodeSpec& s) {
    std::string error;
    auto n = buildTree(s, error);
    EXPECT_TRUE(n) << error;
    return n;
  }
  BtStatus tick(BtNode& n) {
    BtContext ctx{nullptr, nullptr, &board};
    return n.tick(ctx);
  }
  Blackboard board;
};

using S = BtStatus;

TEST_F(TreeTest, ALeafStartsEachRunAndStopsWhenItEnds) {
  scripts()["a"].answers = {S::Running, S::Success, S::Failure};
  auto n = build(leaf("a"));
  EXPECT_EQ(tick(*n), S::Running);
  EXPECT_EQ(tick(*n), S::Success);
  EXPECT_EQ(tick(*n), S::Failure);
  // The first tick starts the leaf and leaves it running, the second updates and stops it without
  // a new start, and the third begins and ends a whole run.
  EXPECT_EQ(scripts()["a"].calls,
            (std::vector<std::string>{"start", "update", "update", "stop", "start", "update", "stop"}));
}

TEST_F(TreeTest, SequencesStopAtAFailureAndSelectorsAtASuccess) {
  struct Case {
    const char* kind;
    std::vector<S> first, second;
    S expected;
    int secondUpdates;
  } cases[] = {
      {"Sequence", {S::Success}, {S::Success}, S::Success, 1},
      {"Sequence", {S::Failure}, {S::Success}, S::Failure, 0},
      {"Selector", {S::Failure}, {S::Success}, S::Success, 1},
      {"Selector", {S::Success}, {S::Failure}, S::Success, 0},
      {"Selector", {S::Failure}, {S::Failure}, S::Failure, 1},
  };
  for (auto& c : cases) {
    // Every case reuses the names x and y, so leftover calls would spoil the update count.
    scripts().clear();
    scripts()["x"].answers = c.first;
    scripts()["y"].answers = c.second;
    auto n = build(form(c.kind, {leaf("x"), leaf("y")}));
    EXPECT_EQ(tick(*n), c.expected) << c.kind;
    // The update count of y tells whether the composite went on to its second child: a result
    // alone could not show that a successful Selector left y untouched.
    EXPECT_EQ(std::count(scripts()["y"].calls.begin(), scripts()["y"].calls.end(), "update"), c.secondUpdates) << c.kind;
  }
}

TEST_F(TreeTest, ARunningChildHoldsItsSequenceWhereItIs) {
  scripts()["x"].answers = {S::Success};
  scripts()["y"].answers = {S::Running, S::Running, S::Success};
  auto n = build(form("Sequence", {leaf("x"), leaf("y")}));
  EXPECT_EQ(tick(*n), S::Running);
  EXPECT_EQ(tick(*n), S::Running);
  EXPECT_EQ(tick(*n), S::Success);
  // Three ticks but one update of x: the Sequence resumes at the running child instead of starting
  // over from the first.
  EXPECT_EQ(std::count(scripts()["x"].calls.begin(), scripts()["x"].calls.end(), "update"), 1);
}

TEST_F(TreeTest, ARepeatRunsItsChildCountTimes) {
  auto n = build(form("Repeat", {leaf("x")}, "", 3));
  // One child run is completed per tick, so a count of 3 reports Running twice and Success on the
  // third tick.
  EXPECT_EQ(tick(*n), S::Running);
  EXPECT_EQ(tick(*n), S::Running);
  EXPECT_EQ(tick(*n), S::Success);
  auto forever = build(form("Repeat", {leaf("z")}));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(tick(*forever), S::Running);
}

TEST_F(TreeTest, BadTreesAreRefusedWithEveryReason) {
  std::string error;
  // Both bad children are reported in the same string, each with its path from the root, so
  // building does not end at the first fault.
  EXPECT_EQ(buildTree(form("Sequence", {form("Nope"), form("Repeat")}), error), nullptr);
  EXPECT_NE(error.find("root.children[0]: unknown node type 'Nope'"), std::string::npos) << error;
  EXPECT_NE(error.find("root.children[1]: a Repeat takes exactly one child"), std::string::npos) << error;
  error.clear();
  EXPECT_EQ(buildTree(form("Wait", {leaf("x")}), error), nullptr);
  EXPECT_NE(error.find("takes no children"), std::string::npos);
}

TEST_F(TreeTest, SetTreeAbortsTheRunningNodesAndLetsTheOldTreeGo) {
  // A hundred Running answers far exceed the three frames below; a script that ran out would let
  // the leaf succeed and leave nothing to abort.
  scripts()["old"].answers = std::vector<S>(100, S::Running);
  auto oldTree = std::make_shared<BehaviourTree>();
  oldTree->root = form("Sequence", {leaf("old")});
  auto newTree = std::make_shared<BehaviourTree>();
  newTree->root = leaf("new");
  // Created asleep so that the tree is assigned before the runner wakes.
  SceneObject& o = scene().createAsleep("Agent");
  auto& runner = o.addComponent<BehaviourTreeRunner>();
  runner.tree = oldTree;
  scene().wake(o);
  frames(3);
  // A marker on the old blackboard: if it were kept across SetTree, the flag checked below would
  // still be set.
  runner.blackboard().setMovePosition({1, 2, 3});
  runner.SetTree(newTree);
  EXPECT_EQ(scripts()["old"].calls.back(), "dispose");
  // The order matters: a running node is first stopped and then disposed of, both before SetTree
  // returns.
  EXPECT_EQ(scripts()["old"].calls[scripts()["old"].calls.size() - 2], "stop");
  EXPECT_FALSE(runner.blackboard().hasMovePosition);  // a fresh blackboard for the new tree
  frames(1);
  EXPECT_EQ(scripts()["new"].calls.front(), "start");
  o.destroy();
  // Destroying the object disposes of the current tree at once, with no further frame needed.
  EXPECT_EQ(scripts()["new"].calls.back(), "dispose");
}

}  // namespace
}  // namespace qv::testing
