/*
 * Checks the small helpers of the core: singletons and their policies, roots that outlive a scene,
 * destroy notifications, and functions on transforms, colours, angles, collections and bounds. A
 * point that returns in several tests is when destruction takes effect: at once outside a frame,
 * at the end of the frame inside one. Tests hold a Ref to an object to see whether it is gone,
 * because a Ref turns empty when its object is destroyed. Tests that need no runtime use plain
 * TEST.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <array>
#include <numeric>
#include <vector>

#include "core/Behaviour_IndestructibleRoot.h"
#include "core/Behaviour_OnDestroy.h"
#include "core/Extension_Bounds.h"
#include "core/Extension_Collection.h"
#include "core/Extension_Color.h"
#include "core/Extension_Float.h"
#include "core/Extension_Transform.h"
#include "core/Extension_Vector3.h"
#include "core/Singleton.h"
#include "platform/render/DebugLines.h"
#include "tests/core/CoreFixture.h"

namespace qv::testing {
namespace {

// The counter goes up in onSingletonCreate, which shows whether an instance was accepted or turned
// away as a copy.
class Manager_Test : public Singleton<Manager_Test> {
 public:
  static void describe(Schema<Manager_Test>&) {}
  int kept = 0;

 protected:
  void onSingletonCreate() override { ++kept; }
};

using HelpersTest = CoreFixture;

TEST_F(HelpersTest, ASecondSingletonWarnsAndRemovesItsOwnObject) {
  // Registration supplies the type name that appears in the warning.
  registry.component<Manager_Test>("Manager_Test");
  auto& first = make("First").addComponent<Manager_Test>();
  SceneObject& secondObject = make("Second");
  Ref<SceneObject> second = &secondObject;
  auto& copy = secondObject.addComponent<Manager_Test>();
  EXPECT_EQ(copy.kept, 0);  // the copy's own creation work never ran
  EXPECT_FALSE(second);
  EXPECT_EQ(Manager_Test::instance.get(), &first);
  EXPECT_EQ(first.kept, 1);
  EXPECT_EQ(log.count(LogLevel::Warning, "Manager_Test already has an instance!"), 1);

  // Once the instance is gone, the next one takes its place.
  rt->destroy(first.object());
  EXPECT_FALSE(Manager_Test::instance);
  auto& next = make("Next").addComponent<Manager_Test>();
  EXPECT_EQ(Manager_Test::instance.get(), &next);
}

TEST_F(HelpersTest, ASingletonCopyCreatedInAFrameGoesAtTheEndOfIt) {
  registry.component<Manager_Test>("Manager_Test");
  make("First").addComponent<Manager_Test>();
  struct Spawner : Component {
    Ref<SceneObject> spawned;
    void onFrame() override {
      // Spawns in frame 1 only. Without the frame check the Ref, empty again once the copy is
      // destroyed, would let a new copy be made in each later frame.
      if (spawned || runtime().time().frameCount != 1) return;
      SceneObject& o = object().scene().createObject("Copy");
      o.addComponent<Manager_Test>();
      spawned = &o;
    }
  };
  auto& spawner = make("Spawner").addComponent<Spawner>();
  frames(1);
  // The copy is created during the frame, so its removal waits for the end of it; by the time
  // frames returns, the Ref is empty.
  EXPECT_FALSE(spawner.spawned);
  EXPECT_EQ(log.count(LogLevel::Warning, "Manager_Test already has an instance!"), 1);
}

template <SingletonPolicy P>
class Policy_Test : public Singleton<Policy_Test<P>, P> {
 public:
  int kept = 0;

 protected:
  void onSingletonCreate() override { ++kept; }
};

// What a component going with the instance's object (a child: parents' onDestroy runs first)
// still finds.
template <SingletonPolicy P>
struct InstanceWitness : Component {
  // Points to a variable of the test, because the component is destroyed before its finding can be
  // read.
  Component** out = nullptr;
  void onDestroy() override { *out = Policy_Test<P>::instance.get(); }
};

class SingletonPolicies : public CoreFixture {
 protected:
  template <SingletonPolicy P>
  void check(bool secondKept, bool clearedBeforeChildren);
};

// Runs one policy through creation of a second instance and destruction of the survivor. Each
// policy makes its own class with its own static instance, so the runs cannot disturb one another
// within one test.
template <SingletonPolicy P>
void SingletonPolicies::check(bool secondKept, bool clearedBeforeChildren) {
  auto& first = make("First").addComponent<Policy_Test<P>>();
  SceneObject& secondObject = make("Second");
  Ref<SceneObject> second = &secondObject;
  auto& copy = secondObject.addComponent<Policy_Test<P>>();
  ASSERT_EQ(bool(second), secondKept);
  EXPECT_EQ(Policy_Test<P>::instance.get(), secondKept ? &copy : &first);
  // The first instance did its creation work under either policy; being replaced later does not
  // undo or repeat it.
  EXPECT_EQ(first.kept, 1);
  if (secondKept) {
    EXPECT_EQ(copy.kept, 1);
  }
  Policy_Test<P>& survivor = secondKept ? copy : first;
  SceneObject& survivorObject = survivor.object();
  Component* seen = nullptr;
  // The witness sits on a child so that its onDestroy comes after the singleton's. Policies that
  // clear on destroy have emptied the instance by then, while the others still show the survivor.
  make("Child", &survivorObject.transform()).addComponent<InstanceWitness<P>>().out = &seen;
  rt->destroy(survivorObject);
  EXPECT_EQ(seen, clearedBeforeChildren ? nullptr : &survivor);
  EXPECT_FALSE(Policy_Test<P>::instance);  // freed: no policy falls back to the older one
}

TEST_F(SingletonPolicies, DecideWhichInstanceIsKeptAndWhenItLetsGo) {
  check<SingletonPolicy::FirstWins>(false, false);
  // Counted here, before the other policies run, so that only the warning of the plain first-wins
  // case is included.
  EXPECT_EQ(log.count(LogLevel::Warning), 1);
  check<SingletonPolicy::FirstWinsClearedOnDestroy>(false, true);
  check<SingletonPolicy::LastWins>(true, false);
  check<SingletonPolicy::LastWinsClearedOnDestroy>(true, true);
}

TEST_F(HelpersTest, AnIndestructibleRootSurvivesItsSceneBeingUnloaded) {
  SceneObject& root = make("Music");
  make("Child", &root.transform());
  root.addComponent<Behaviour_IndestructibleRoot>();
  Ref<SceneObject> kept = &root;
  // Unloading destroys what belongs to the scene. The root escapes because its component moved it
  // to the persistent scene, and its child went along with it.
  rt->unloadScene(scene());
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->scene().persistent());
  EXPECT_EQ(kept->transform().childCount(), 1);
}

TEST_F(HelpersTest, OnDestroyReportsDisablingAndDestructionToHooksThenCallbacks) {
  SceneObject& o = make("Spawned");
  auto& d = o.addComponent<Behaviour_OnDestroy>();
  std::vector<std::string> trace;
  d.OnDisabled.addListener(Delegate<void()>::lambda([&] { trace.push_back("hook disabled"); }));
  d.OnDestroyed.addListener(Delegate<void()>::lambda([&] { trace.push_back("hook destroyed"); }));
  d.OnDisabledAction = [&] { trace.push_back("action disabled"); };
  d.OnDestroyedAction = [&] { trace.push_back("action destroyed"); };

  o.setActive(false);
  EXPECT_EQ(trace, (std::vector<std::string>{"hook disabled", "action disabled"}));
  o.setActive(true);
  trace.clear();
  // Destroying an active object disables it first, so both disabled reports come before the
  // destroyed ones. Within each pair the hook precedes the callback.
  rt->destroy(o);
  EXPECT_EQ(trace, (std::vector<std::string>{"hook disabled", "action disabled", "hook destroyed", "action destroyed"}));
}

TEST_F(HelpersTest, OnDestroyWithoutCallbacksOnlyRaisesItsHooks) {
  SceneObject& o = make("Plain");
  int destroyed = 0;
  // The callbacks are left unset here, so the component has to check them before calling; an empty
  // std::function throws when called.
  o.addComponent<Behaviour_OnDestroy>().OnDestroyed.addListener(counter(destroyed));
  rt->destroy(o);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(HelpersTest, DestroyChildrenIsImmediateOutsideAFrameAndDeferredInsideOne) {
  SceneObject& parent = make("Parent");
  for (const char* n : {"a", "b", "c"}) make(n, &parent.transform());
  Extension_Transform::DestroyChildren(parent.transform());
  EXPECT_EQ(parent.transform().childCount(), 0);

  for (const char* n : {"d", "e"}) make(n, &parent.transform());
  struct Clearer : Component {
    Transform* target = nullptr;
    // -1 marks that the frame code has not run yet. A child count cannot be negative, so the guard
    // lets the work happen once.
    int childrenRightAfter = -1;
    void onFrame() override {
      if (childrenRightAfter >= 0) return;
      Extension_Transform::DestroyChildren(*target);
      childrenRightAfter = target->childCount();
    }
  };
  auto& clearer = make("Clearer").addComponent<Clearer>();
  clearer.target = &parent.transform();
  frames(1);
  // Both children are still attached right after the call, because destruction inside a frame
  // waits for its end. Code that needs an empty parent cannot rely on it in the same frame.
  EXPECT_EQ(clearer.childrenRightAfter, 2);
  EXPECT_EQ(parent.transform().childCount(), 0);
}

TEST_F(HelpersTest, DestroyChildrenCopesWithAChildThatDestroysItsSibling) {
  SceneObject& parent = make("Parent");
  SceneObject& first = make("first", &parent.transform());
  SceneObject& second = make("second", &parent.transform());
  Ref<SceneObject> sibling = &second;
  // The first child removes the second while the parent's children are being destroyed, so the
  // list shrinks under the loop. The Ref check keeps this callback from destroying a sibling that
  // has already gone.
  first.addComponent<Behaviour_OnDestroy>().OnDestroyedAction = [&] {
    if (sibling) rt->destroy(*sibling);
  };
  Extension_Transform::DestroyChildren(parent.transform());
  EXPECT_EQ(parent.transform().childCount(), 0);
  EXPECT_FALSE(sibling);
}

TEST(ExtensionColor, ComparesRedGreenAndBlueWithinTheToleranceAndIgnoresAlpha) {
  struct Case {
    Color a, b;
    float tolerance;
    bool equal;
  };
  // The values at the bound are exact in binary: 0.75 - 0.5 is precisely 0.25, so those cases test
  // that the limit itself counts as equal and not a rounding error.
  const Case cases[] = {
      {{0.5f, 0.5f, 0.5f, 1}, {0.55f, 0.45f, 0.5f, 0}, 0.1f, true},
      {{0.5f, 0.5f, 0.5f, 1}, {0.55f, 0.45f, 0.5f, 0}, 0.01f, false},
      {{0.25f, 0.5f, 0.75f, 1}, {0.25f, 0.5f, 0.75f, 0}, 0, true},   // bounds included
      {{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.75f, 1}, 0.25f, true},  // exactly at the bound
      {{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.8f, 1}, 0.25f, false},  // blue alone decides
      {{0.9f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}, 0.3f, false},   // red alone decides
      {{0.5f, 0.1f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}, 0.3f, false},   // green alone decides
      {{0, 0, 0, 0}, {0, 0, 0, 1}, 0.5f, true},
  };
  for (const Case& c : cases) EXPECT_EQ(Extension_Color::ColorEquals(c.a, c.b, c.tolerance), c.equal) << c.tolerance;
}

TEST(ExtensionVector3, AngleFromVectorIsInDegreesWithinZeroTo360) {
  struct Case {
    Vec3 dir;
    float degrees;
  };
  const Case cases[] = {
      {{0, -1, 0}, 270}, {{1, 0, 0}, 0},     {{0, 1, 0}, 90},      {{-1, 0, 0}, 180},
      {{0, -5, 3}, 270}, {{1, 1, 0}, 45},    {{1, -1, 0}, 315},    {{0, 0, 0}, 0},
      {{1, -1e-7f, 0}, 0},  // just below the axis: 359.99999 rounds to 360, which is 0
  };
  // Only x and y matter: (0, -5, 3) gives 270 just like (0, -1, 0). Negative angles are moved up
  // by a full turn, so (1, -1) goes from -45 to 315. The zero vector has no direction and gives 0.
  for (const Case& c : cases) {
    float angle = Extension_Vector3::GetAngleFromVector(c.dir);
    EXPECT_NEAR(angle, c.degrees, 1e-3) << c.dir.x << "," << c.dir.y;
    EXPECT_GE(angle, 0);
    EXPECT_LT(angle, 360);
  }
}

TEST(ExtensionVector3, AbsTakesEachComponent) {
  EXPECT_EQ(Extension_Vector3::Abs({-1.5f, 0, 2}), Vec3(1.5f, 0, 2));
  EXPECT_EQ(Extension_Vector3::Abs({3, -0.0f, -7}), Vec3(3, 0, 7));
}

TEST(ExtensionFloat, VectorsFromAnglesLieInTheirPlanes) {
  // Compares by distance because a float sine or cosine of a right angle need not be exactly 0.
  auto near = [](Vec3 a, Vec3 b) { return (a - b).length() < 1e-5f; };
  // The 3D helper turns from +y towards +z and leaves x at zero, while the 2D one turns from +x
  // towards +y. Angle 0 therefore means a different direction in each.
  EXPECT_TRUE(near(Extension_Float::GetVectorFromAngle3D(0), {0, 1, 0}));
  EXPECT_TRUE(near(Extension_Float::GetVectorFromAngle3D(90), {0, 0, 1}));
  EXPECT_TRUE(near(Extension_Float::GetVectorFromAngle3D(-90), {0, 0, -1}));
  EXPECT_TRUE(near(Extension_Float::GetVectorFromAngle2D(0), {1, 0, 0}));
  EXPECT_TRUE(near(Extension_Float::GetVectorFromAngle2D(90), {0, 1, 0}));
  EXPECT_TRUE(near(Extension_Float::GetVectorFromAngle2D(180), {-1, 0, 0}));
  // The two helpers and the angle reader agree.
  EXPECT_NEAR(Extension_Vector3::GetAngleFromVector(Extension_Float::GetVectorFromAngle2D(300)), 300, 1e-3);
}

TEST_F(HelpersTest, ShuffleKeepsTheItemsAndReachesEveryOrderAboutEqually) {
  // The fixed seed makes the counts below repeatable from run to run.
  rt->random().setSeed(42);
  std::map<std::vector<int>, int> seen;
  const int rounds = 6000;
  for (int i = 0; i < rounds; ++i) {
    std::vector<int> v{1, 2, 3};
    Extension_Collection::Shuffle(v);
    ++seen[v];
  }
  ASSERT_EQ(seen.size(), 6u);  // a wrong pick range reaches only some orders
  for (auto& [order, count] : seen) {
    // Three items have six orders, so 6000 rounds give about 1000 each. The standard deviation of
    // such a count is about 29, so a margin of 200 passes a fair shuffle and still catches a clear
    // bias.
    EXPECT_GT(count, rounds / 6 - 200);
    EXPECT_LT(count, rounds / 6 + 200);
  }

  std::vector<int> big(50);
  std::iota(big.begin(), big.end(), 0);
  std::vector<int> shuffled = big;
  Extension_Collection::Shuffle(shuffled);
  EXPECT_NE(shuffled, big);
  // Sorting brings back the starting list only if no item was lost or doubled on the way.
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, big);

  std::vector<int> empty, one{7};
  Extension_Collection::Shuffle(empty);
  Extension_Collection::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{7});
}

TEST_F(HelpersTest, ShuffleRepeatsWithTheSameSeed) {
  auto run = [&] {
    // Seeding inside the lambda restarts the random sequence for both runs; done once outside, the
    // second run would continue where the first ended.
    rt->random().setSeed(7);
    std::vector<std::string> v{"a", "b", "c", "d", "e", "f"};
    Extension_Collection::Shuffle(v);
    return v;
  };
  EXPECT_EQ(run(), run());
}

TEST_F(HelpersTest, DrawBoundsDrawsTheTwelveEdgesForTheirTime) {
  // The box is given by its centre and half sizes: 1 ± 0.5, 2 ± 1 and 3 ± 2 give the corners (0.5,
  // 1, 1) and (1.5, 3, 5).
  Extension_Bounds::DrawBounds(Bounds{{1, 2, 3}, {0.5f, 1, 2}}, {0, 0, 1}, 0.25f);
  const auto& lines = DebugLines::visible(rt->time().time);
  ASSERT_EQ(lines.size(), 12u);
  // Every edge of the box from (0.5, 1, 1) to (1.5, 3, 5), each once, whichever way round.
  std::set<std::pair<std::array<float, 3>, std::array<float, 3>>> edges;
  for (const DebugLine& l : lines) {
    std::array<float, 3> a{l.from.x, l.from.y, l.from.z}, b{l.to.x, l.to.y, l.to.z};
    // Putting the smaller end first gives an edge the same key in both directions, so one drawn
    // twice would shrink the set. Twelve different keys that join corners along one axis are all
    // the edges a box has.
    edges.insert(std::minmax(a, b));
    EXPECT_EQ(l.color, (Color{0, 0, 1}));
    int differing = (a[0] != b[0]) + (a[1] != b[1]) + (a[2] != b[2]);
    EXPECT_EQ(differing, 1) << "an edge runs along one axis";
    for (auto p : {a, b}) {
      EXPECT_TRUE(p[0] == 0.5f || p[0] == 1.5f);
      EXPECT_TRUE(p[1] == 1.0f || p[1] == 3.0f);
      EXPECT_TRUE(p[2] == 1.0f || p[2] == 5.0f);
    }
  }
  EXPECT_EQ(edges.size(), 12u);
  EXPECT_EQ(lines[0].from.y, 1.0f) << "the bottom face first";
  // Ten frames are 0.17 s, within the 0.25 s the lines last; twenty are 0.33 s, by which time they
  // have expired.
  frames(10);
  EXPECT_EQ(DebugLines::visible(rt->time().time).size(), 12u);
  frames(10);
  EXPECT_TRUE(DebugLines::visible(rt->time().time).empty());
}

}  // namespace
}  // namespace qv::testing
