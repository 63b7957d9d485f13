/*
 * Checks the ways one object calls another: delegates, callback slots that hold them, and event
 * hooks that add listeners authored as data. Raising a slot or hook ends in a Listener method,
 * whose counters show who was called and how often. Authored listeners name an operation as text,
 * so the fixture registers those names on the component type before any hook is raised. Several
 * tests change the list or destroy a target between or during raises.
 */
#include <gtest/gtest.h>
#include <utility>

#include "platform/events/EventHook.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

// Records the calls it receives. The two pointers are set by the tests that need them;
// unsubscribeFrom must be set before HitAndLeave runs, since it is dereferenced unchecked.
class Listener : public Component {
 public:
  int hits = 0;
  float last = 0;
  void Hit() { ++hits; }
  void Value(float v) { last = v; }
  CallbackSlot<>* unsubscribeFrom = nullptr;
  // Adds a listener to the hook and raises it again, once.
  EventHook<>* grow = nullptr;
  void Grow() {
    // The pointer is cleared before raising, so when the inner raise reaches Grow again it returns
    // at once instead of recursing without end.
    EventHook<>* hook = std::exchange(grow, nullptr);
    if (!hook) return;
    hook->addAuthored({&object(), "", "Hit", {}, false, {}});
    hook->raise();
  }
  void HitAndLeave() {
    ++hits;
    *unsubscribeFrom -= Delegate<void()>(this, &Listener::HitAndLeave);
  }
};

class Events : public TestRuntime {
 protected:
  Events() {
    auto& t = componentTypeOf<Listener>();
    t.addOperation({"Hit", ArgKind::None, [](Component& c, const Arg&) { static_cast<Listener&>(c).Hit(); }});
    t.addOperation({"Grow", ArgKind::None, [](Component& c, const Arg&) { static_cast<Listener&>(c).Grow(); }});
    // The variant must hold a float here, because std::get throws for another alternative; the
    // argument kind given beside it declares that.
    t.addOperation({"Value", ArgKind::Float, [](Component& c, const Arg& a) { static_cast<Listener&>(c).Value(std::get<float>(a)); }});
  }
};

TEST_F(Events, DelegatesCompareByTargetAndFunction) {
  auto& a = make("a").addComponent<Listener>();
  auto& b = make("b").addComponent<Listener>();
  EXPECT_EQ(Delegate<void()>(&a, &Listener::Hit), Delegate<void()>(&a, &Listener::Hit));
  EXPECT_FALSE(Delegate<void()>(&a, &Listener::Hit) == Delegate<void()>(&b, &Listener::Hit));
  EXPECT_FALSE(Delegate<void()>(&a, &Listener::Hit) == Delegate<void()>(&a, &Listener::HitAndLeave));
}

TEST_F(Events, SlotAppendsRemovesEqualEntryAndOverwrites) {
  auto& a = make("a").addComponent<Listener>();
  auto& b = make("b").addComponent<Listener>();
  CallbackSlot<> slot;
  slot.raise();  // empty: nothing happens
  slot += Delegate<void()>(&a, &Listener::Hit);
  slot += Delegate<void()>(&b, &Listener::Hit);
  slot += Delegate<void()>(&a, &Listener::Hit);
  // The slot held a, b, a; one of the two equal entries goes, so a and b are each called once
  // below.
  slot -= Delegate<void()>(&a, &Listener::Hit);  // removes one entry
  slot.raise();
  EXPECT_EQ(a.hits, 1);
  EXPECT_EQ(b.hits, 1);
  // Plain assignment replaces the whole list, so a drops out and its count stays at 1.
  slot = Delegate<void()>(&b, &Listener::Hit);
  slot.raise();
  EXPECT_EQ(a.hits, 1);
  EXPECT_EQ(b.hits, 2);
}

TEST_F(Events, RaisingWalksASnapshotAndSkipsDestroyedTargets) {
  auto& a = make("a").addComponent<Listener>();
  auto& b = make("b").addComponent<Listener>();
  CallbackSlot<> slot;
  a.unsubscribeFrom = &slot;
  slot += Delegate<void()>(&a, &Listener::HitAndLeave);
  slot += Delegate<void()>(&b, &Listener::Hit);
  slot.raise();
  // In the first raise a removes itself, yet b is still called. This second raise reaches b alone,
  // giving 1 and 2 hits.
  slot.raise();
  EXPECT_EQ(a.hits, 1);
  EXPECT_EQ(b.hits, 2);
  b.object().destroy();
  slot.raise();  // the dead target is skipped, not called
  // The entry of the destroyed target is still counted: raising skips it but does not remove it.
  EXPECT_EQ(slot.size(), 1u);
}

TEST_F(Events, HookRunsAuthoredListenersFirstThenRuntimeOnes) {
  auto& target = make("target");
  auto& l = target.addComponent<Listener>();
  auto& panel = make("panel");
  EventHook<> hook;
  std::vector<std::string> order;
  // Added before the authored listeners on purpose: seeing one hit already proves that order of
  // addition does not decide.
  hook.addListener(Delegate<void()>::lambda([&] { order.push_back(l.hits == 1 ? "runtime-after" : "runtime-before"); }));
  hook.addAuthored({&target, "", "Hit", {}, false, {}});
  // SetActive is aimed at the scene object rather than at a component, with false as its fixed
  // argument.
  hook.addAuthored({&panel, "", "SetActive", Arg{false}, true, {}});
  EXPECT_EQ(hook.authoredCount(), 2);
  EXPECT_EQ(hook.runtimeCount(), 1);
  hook.raise();
  EXPECT_EQ(l.hits, 1);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(order, (std::vector<std::string>{"runtime-after"}));
}

TEST_F(Events, HookPassesItsValueUnlessTheListenerFixesOne) {
  auto& l = make("t").addComponent<Listener>();
  EventHook<float> hook;
  hook.addAuthored({&l.object(), "", "Value", {}, false, {}});
  hook.raise(2.5f);
  EXPECT_EQ(l.last, 2.5f);
  hook.authored()[0].argument = Arg{7.0f};
  // The flag makes the stored 7 win over the raised 2.5; the listener above left it false and
  // received the raised value.
  hook.authored()[0].hasArgument = true;
  hook.raise(2.5f);
  EXPECT_EQ(l.last, 7.0f);
}

TEST_F(Events, HookListenerOnAGoneTargetIsSkippedAndAMissingOperationIsAnError) {
  auto& t = make("t");
  t.addComponent<Listener>();
  EventHook<> hook;
  hook.addAuthored({&t, "", "Missing", {}, false, {}});
  hook.raise();
  EXPECT_EQ(log.count(LogLevel::Error), 1);
  // The name is corrected so that the destroyed target is the sole reason left for not calling;
  // the error count must then stay at 1.
  hook.authored()[0].operation = "Hit";
  t.destroy();
  hook.raise();
  EXPECT_EQ(log.count(LogLevel::Error), 1);
}

// The calls a raise walks stay in place while a listener edits the hook and raises it again.
TEST_F(Events, AListenerMayAddToItsHookAndRaiseIt) {
  auto& l = make("t").addComponent<Listener>();
  EventHook<> hook;
  l.grow = &hook;
  hook.addAuthored({&l.object(), "", "Grow", Arg{3}, true, {}});
  hook.raise();  // the added listener runs in the inner raise only
  EXPECT_EQ(l.hits, 1);
  // Grow now does nothing, and the listener added earlier runs once more, which takes the hits
  // from 1 to 2.
  hook.raise();
  EXPECT_EQ(l.hits, 2);
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace qv::testing
