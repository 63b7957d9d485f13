/*
 * Checks when component hooks run and what becomes of objects as they are switched, moved,
 * destroyed or carried across scene unloads. Tracers write each hook call to a shared trace under
 * their label, and the tests compare that trace with the exact order expected. Most tests clear it
 * after the setup so that only the calls under test remain. Destruction is immediate outside a
 * loop or hook and deferred inside one, and Refs show when the target is really gone.
 */
#include <gtest/gtest.h>

#include "tests/platform/runtime/TraceComponent.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

class Lifecycle : public TestRuntime {
 protected:
  // The trace is reached through a free function and not held by the fixture, so it is emptied
  // before each test.
  Lifecycle() { trace().clear(); }
  Tracer& tracer(SceneObject& o, std::string label) {
    auto& t = o.addComponent<Tracer>();
    t.label = std::move(label);
    return t;
  }
};

using Trace = std::vector<std::string>;

TEST_F(Lifecycle, CreationRunsCreateAndEnableInsideTheCall) {
  auto& o = make("a");
  tracer(o, "a");
  // The label is set after addComponent, so the first two entries carry the default.
  EXPECT_EQ(trace(), (Trace{"t.create", "t.enable"}));
}

TEST_F(Lifecycle, FrameOrderWithAPhysicsStep) {
  auto& o = make("a");
  tracer(o, "a");
  // Drops the create and enable entries, leaving only what the two frames add.
  trace().clear();
  // 0.025 s: one physics step of 0.02 in the first frame, none in the second (0.005 + 0.01 left).
  rt->frame(0.025);
  rt->frame(0.01);
  EXPECT_EQ(trace(), (Trace{"a.first", "a.physics", "a.frame", "a.late", "a.frame", "a.late"}));
}

TEST_F(Lifecycle, PhysicsStepsFollowAccumulatedGameTime) {
  auto& t = tracer(make("a"), "a");
  (void)t;
  trace().clear();
  rt->frame(0.1);  // five steps of 0.02
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "a.physics"), 5);
  // At scale 0 no game time builds up, so the same 0.1 s of real frame time yields no step.
  rt->time().timeScale = 0;
  trace().clear();
  rt->frame(0.1);
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "a.physics"), 0);
}

TEST_F(Lifecycle, IdleComponentsAreOnNoList) {
  for (int i = 0; i < 10; ++i) make("idle").addComponent<Idle>();
  tracer(make("a"), "a");
  frames(1);
  // Eleven components are alive, but only the tracer has frame work and takes a place in the list.
  EXPECT_EQ(rt->frameList().size(), 1u);
}

TEST_F(Lifecycle, DeactivationCascadesToChildrenAndBack) {
  auto& parent = make("parent");
  auto& child = make("child", &parent.transform());
  tracer(parent, "p");
  tracer(child, "c");
  frames(1);
  trace().clear();
  parent.setActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  EXPECT_EQ(trace(), (Trace{"p.disable", "c.disable"}));
  trace().clear();
  frames(1);
  EXPECT_TRUE(trace().empty());
  // The child is already inactive through its parent, so clearing its own flag calls no hook. It
  // does keep the child asleep when the parent returns, which is why the next trace holds only the
  // parent's entry.
  child.setActive(false);
  parent.setActive(true);
  EXPECT_EQ(trace(), (Trace{"p.enable"}));
  trace().clear();
  child.setActive(true);
  EXPECT_EQ(trace(), (Trace{"c.enable"}));
}

TEST_F(Lifecycle, FirstFrameWaitsUntilEnabled) {
  auto& o = make("a");
  auto& t = tracer(o, "a");
  t.setEnabled(false);
  trace().clear();
  // Frames of 0.001 s stay far below the 0.02 s physics step, so no physics entry gets into the
  // traces.
  frames(2, 0.001);
  EXPECT_TRUE(trace().empty());
  t.setEnabled(true);
  frames(1, 0.001);
  EXPECT_EQ(trace(), (Trace{"a.enable", "a.first", "a.frame", "a.late"}));
}

TEST_F(Lifecycle, CreatedInsideAnObjectBuiltAsleepWakesInOrder) {
  // An object built asleep holds its hooks back until wake, so the labels are set in time to
  // appear in the create entries. Waking then finishes create and enable for one component before
  // starting the next.
  auto& o = scene().createAsleep("a");
  auto& first = o.addComponent<Tracer>();
  first.label = "1";
  auto& second = o.addComponent<Tracer>();
  second.label = "2";
  EXPECT_TRUE(trace().empty());
  scene().wake(o);
  EXPECT_EQ(trace(), (Trace{"1.create", "1.enable", "2.create", "2.enable"}));
}

TEST_F(Lifecycle, InactiveObjectCreatesButDoesNotEnable) {
  auto& o = scene().createAsleep("a");
  // Creation doesn't depend on being active, so waking still runs the create hook; enable has to
  // wait for activation.
  o.setActive(false);
  o.addComponent<Tracer>().label = "a";
  scene().wake(o);
  EXPECT_EQ(trace(), (Trace{"a.create"}));
}

// Destroys another object from its onFrame; the victim must not run afterwards.
class Killer : public Component {
 public:
  // A Ref goes null once the victim is freed, so the check in onFrame keeps later frames from
  // touching dead memory.
  Ref<SceneObject> victim;
  void onFrame() override {
    trace().push_back("killer.frame");
    if (victim) victim->destroy();
  }
};

TEST_F(Lifecycle, DestructionDuringAFrameIsDeferredToItsEnd) {
  auto& victim = make("victim");
  tracer(victim, "v");
  auto& killer = make("killer").addComponent<Killer>();
  Ref<SceneObject> ref(&victim);
  // Lets both objects get through their first frame while the killer still has no victim.
  frames(1);
  killer.victim = &victim;
  trace().clear();
  frames(1);
  // The victim's list position does not matter: once marked it is skipped or
  // already done, and it is freed only at the end of the frame.
  EXPECT_FALSE(ref.alive());
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "v.destroy"), 1);
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "v.disable"), 1);
  auto destroyAt = std::find(trace().begin(), trace().end(), "v.destroy");
  // Searches from the destroy entry onwards: a late call after it would mean a hook ran on a
  // destroyed component.
  EXPECT_EQ(std::find(destroyAt, trace().end(), "v.late"), trace().end());
}

TEST_F(Lifecycle, DestructionOutsideALoopIsImmediateAndRefsGoNull) {
  auto& parent = make("parent");
  auto& child = make("child", &parent.transform());
  tracer(child, "c");
  Ref<SceneObject> parentRef(&parent), childRef(&child);
  Ref<Transform> tr(&child.transform());
  Ref<Tracer> comp(child.getComponent<Tracer>());
  trace().clear();
  // Destroying the parent takes the child with it, and Refs to the child's transform and component
  // go null along with those to the objects.
  parent.destroy();
  EXPECT_FALSE(parentRef.alive());
  EXPECT_FALSE(childRef.alive());
  EXPECT_FALSE(tr.alive());
  EXPECT_FALSE(comp.alive());
  EXPECT_EQ(trace(), (Trace{"c.disable", "c.destroy"}));
  EXPECT_TRUE(scene().roots().empty());
}

class SelfDestroyOnCreate : public Component {
 public:
  void onCreate() override { object().destroy(); }
};

TEST_F(Lifecycle, DestroyInsideACreationHookWaitsForTheCallToReturn) {
  auto& o = make("a");
  Ref<SceneObject> ref(&o);
  // The hook asks for destruction while addComponent is still working on the object, so the
  // removal waits for the call to finish. The returned reference is already dead by then and must
  // not be used.
  o.addComponent<SelfDestroyOnCreate>();
  EXPECT_FALSE(ref.alive());
}

class DestroyComponentInFrame : public Component {
 public:
  Ref<Component> target;
  void onFrame() override {
    // The request comes from inside a frame, so the tracer is gone by the time the frame returns,
    // while the object and this component stay.
    if (target) runtime().destroy(*target);
  }
};

TEST_F(Lifecycle, DestroyingAComponentKeepsItsObject) {
  auto& o = make("a");
  auto& t = tracer(o, "a");
  auto& d = o.addComponent<DestroyComponentInFrame>();
  d.target = &t;
  frames(1);
  EXPECT_EQ(o.getComponent<Tracer>(), nullptr);
  EXPECT_NE(o.getComponent<DestroyComponentInFrame>(), nullptr);
}

TEST_F(Lifecycle, ReparentingKeepsWorldPlacement) {
  auto& a = make("a");
  a.transform().setLocalPosition({10, 0, 0});
  a.transform().setLocalEuler({0, 0, 90});
  a.transform().setLocalScale({2, 2, 2});
  auto& b = make("b");
  b.transform().setPosition({10, 2, 0});
  // b sits 2 units from a along world y. Undoing a's quarter turn makes that local x, and undoing
  // its scale of 2 gives 1; b's own scale becomes 0.5 for the same reason.
  b.transform().setParent(&a.transform());
  EXPECT_NEAR(b.transform().position().x, 10, 1e-4);
  EXPECT_NEAR(b.transform().position().y, 2, 1e-4);
  EXPECT_NEAR(b.transform().localPosition().x, 1, 1e-4);  // 2 units along a's rotated x is world +y
  EXPECT_NEAR(b.transform().localScale().x, 0.5, 1e-4);
  EXPECT_FALSE(a.transform().setParent(&b.transform()));  // a cycle is refused
}

TEST_F(Lifecycle, ObjectsKeptAcrossLoadsSurviveUnload) {
  auto& kept = make("kept");
  kept.keepAcrossLoads();
  auto& gone = make("gone");
  Ref<SceneObject> k(&kept), g(&gone);
  rt->unloadScene(scene());
  EXPECT_TRUE(k.alive());
  EXPECT_FALSE(g.alive());
  // Keeping an object moves it into the persistent scene, which is why the unload passes it by.
  EXPECT_EQ(&kept.scene(), &rt->persistentScene());
}

// Searches walk the loaded scenes in load order, each depth first from its
// roots, and the persistent scene last; they see loads and unloads at once.
TEST_F(Lifecycle, SearchesWalkLoadedScenesInOrderThenThePersistentOne) {
  auto tagged = [&](Scene& in, const char* name, Transform* parent = nullptr) -> SceneObject& {
    SceneObject& o = in.createObject(name, parent);
    o.setTag("Player");
    o.addComponent<Idle>();
    return o;
  };
  SceneObject& a = tagged(scene(), "a");
  // Searches skip inactive objects by default; passing true, as further down, brings a back as the
  // first match.
  a.setActive(false);
  SceneObject& b = scene().createObject("b");
  SceneObject& c = tagged(scene(), "c", &b.transform());
  Scene& later = rt->createScene("Later");
  SceneObject& d = tagged(later, "d");
  SceneObject& e = tagged(scene(), "e");
  // Although made in the first scene, e now belongs to the persistent one and is found only when
  // no loaded scene has a match.
  e.keepAcrossLoads();

  std::vector<Scene*> order(rt->scenes().begin(), rt->scenes().end());
  EXPECT_EQ(order, (std::vector<Scene*>{&scene(), &later, &rt->persistentScene()}));
  EXPECT_EQ(rt->findWithTag("Player"), &c);  // a is inactive
  EXPECT_EQ(rt->findComponent<Idle>(), c.getComponent<Idle>());
  EXPECT_EQ(rt->findComponent<Idle>(true), a.getComponent<Idle>());
  {
    // An open scope defers destruction as a running frame does. c still exists inside it, yet
    // searches already pass over it and reach d in the later scene.
    LifecycleScope scope(*rt);
    c.destroy();  // pending until the scope ends
    EXPECT_EQ(rt->findWithTag("Player"), &d);
  }
  rt->unloadScene(later);
  // The first scene and the persistent one remain.
  EXPECT_EQ(rt->scenes().size(), 2u);
  EXPECT_EQ(rt->findWithTag("Player"), &e);
  rt->unloadScene(scene());
  EXPECT_EQ(rt->findComponent<Idle>(true), e.getComponent<Idle>());
  EXPECT_EQ(rt->findWithTag("Missing"), nullptr);
}

}  // namespace
}  // namespace qv::testing
