// Removing many things at once (an unload, a sweep of destructions outside a
// frame) closes the gaps in batches; what is left keeps its order and its
// place in every list.
#include <gtest/gtest.h>

#include "tests/platform/runtime/TraceComponent.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

using Trace = std::vector<std::string>;

class Removal : public TestRuntime {
 protected:
  Removal() { trace().clear(); }
  std::vector<SceneObject*> tracers(int n) {
    std::vector<SceneObject*> out;
    for (int i = 0; i < n; ++i) {
      SceneObject& o = make("o" + std::to_string(i));
      o.addComponent<Tracer>().label = std::to_string(i);
      out.push_back(&o);
    }
    return out;
  }
  Trace frameCalls() {
    trace().clear();
    frames(1);
    Trace out;
    for (auto& t : trace())
      if (t.ends_with(".frame")) out.push_back(t);
    return out;
  }
};

// Destroying or disabling most of a list outside a frame, in either order,
// leaves the rest called once each, in the order they started.
TEST_F(Removal, TheRestOfAHookListKeepsItsOrder) {
  struct Case {
    const char* name;
    std::vector<int> removed;
    bool disable;  // disable instead of destroying
  };
  const Case cases[] = {
      {"every other, front first", {0, 2, 4, 6}, false},
      {"back first", {7, 6, 5, 1}, false},
      {"all but one", {0, 1, 2, 3, 5, 6, 7}, false},
      {"disabled", {1, 2, 3, 4, 5}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt->unloadScene(scene());
    scene_ = &rt->createScene(c.name);
    auto objects = tracers(8);
    frames(1);
    for (int i : c.removed) {
      if (c.disable) objects[size_t(i)]->getComponent<Tracer>()->setEnabled(false);
      else objects[size_t(i)]->destroy();
    }
    Trace expected;
    for (int i = 0; i < 8; ++i)
      if (std::find(c.removed.begin(), c.removed.end(), i) == c.removed.end())
        expected.push_back(std::to_string(i) + ".frame");
    EXPECT_EQ(frameCalls(), expected);
    EXPECT_EQ(rt->frameList().size(), expected.size());
    // Re-enabled ones come back after the rest, once each.
    if (c.disable) {
      objects[2]->getComponent<Tracer>()->setEnabled(true);
      expected.push_back("2.frame");
      EXPECT_EQ(frameCalls(), expected);
    }
  }
}

TEST_F(Removal, RootsKeepTheirOrderAndIndicesAfterRemovals) {
  auto objects = tracers(6);
  objects[1]->destroy();
  objects[3]->destroy();
  EXPECT_EQ(scene().find("o4"), objects[4]);
  EXPECT_EQ(scene().find("o3"), nullptr);
  EXPECT_EQ(objects[4]->transform().siblingIndex(), 2);
  objects[5]->transform().setSiblingIndex(0);
  std::vector<SceneObject*> expected{objects[5], objects[0], objects[2], objects[4]};
  EXPECT_EQ(scene().roots(), expected);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(expected[size_t(i)]->transform().siblingIndex(), i);
  // A root that becomes a child and one that comes back go to the end.
  objects[0]->transform().setParent(&objects[2]->transform());
  objects[0]->transform().setParent(nullptr);
  EXPECT_EQ(scene().roots(), (std::vector<SceneObject*>{objects[5], objects[2], objects[4], objects[0]}));
  EXPECT_EQ(scene().objectCount(), 4u);
}

// Children destroyed one at a time leave gaps that no reader sees: the rest keep their order,
// their indices and their walks, and a parent can still take new children and reorder them.
TEST_F(Removal, ChildrenKeepTheirOrderAndIndicesAfterRemovals) {
  SceneObject& parent = make("parent");
  std::vector<SceneObject*> kids;
  for (int i = 0; i < 8; ++i) kids.push_back(&make("c" + std::to_string(i), &parent.transform()));
  for (int i : {1, 2, 4, 5, 7}) kids[size_t(i)]->destroy();  // gaps close once they are most of the list
  std::vector<SceneObject*> visited;
  parent.visit([&](SceneObject& o) { visited.push_back(&o); });
  EXPECT_EQ(visited, (std::vector<SceneObject*>{&parent, kids[0], kids[3], kids[6]}));
  EXPECT_EQ(parent.findByPath("c6"), kids[6]);
  EXPECT_EQ(parent.findChild("c4"), nullptr);
  kids[0]->destroy();  // a gap left open: walks skip it, readers close it
  visited.clear();
  parent.visit([&](SceneObject& o) { visited.push_back(&o); });
  EXPECT_EQ(visited, (std::vector<SceneObject*>{&parent, kids[3], kids[6]}));
  EXPECT_EQ(parent.findChild("c6"), kids[6]);
  EXPECT_EQ(kids[6]->transform().siblingIndex(), 1);
  EXPECT_EQ(parent.transform().childCount(), 2);
  SceneObject& late = make("late", &parent.transform());
  late.transform().setSiblingIndex(0);
  std::vector<Transform*> expected{&late.transform(), &kids[3]->transform(), &kids[6]->transform()};
  EXPECT_EQ(parent.transform().children(), expected);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(expected[size_t(i)]->siblingIndex(), i);
  kids[3]->transform().setParent(nullptr);
  EXPECT_EQ(parent.transform().childCount(), 2);
  EXPECT_EQ(kids[6]->transform().siblingIndex(), 1);
}

// Refs go null with their target, also through copies and moves.
TEST_F(Removal, RefsOutliveTheirTargetAsNull) {
  auto objects = tracers(2);
  Ref<SceneObject> a(objects[0]);
  Ref<SceneObject> copy = a;
  Ref<SceneObject> moved = std::move(copy);
  Ref<Component> comp(objects[0]->getComponent<Tracer>());
  Ref<SceneObject> other(objects[1]);
  objects[0]->destroy();
  EXPECT_FALSE(a.alive());
  EXPECT_FALSE(moved.alive());
  EXPECT_FALSE(comp.alive());
  EXPECT_TRUE(other.alive());
  EXPECT_TRUE(a == moved);  // two dead refs are equal
  other = a;
  EXPECT_FALSE(other.alive());
}

// A handle's slot and a component's memory are reused by what is made next: the old Refs stay
// null, the new ones live, and every slot comes back once its target is gone.
TEST_F(Removal, RefsToAReusedSlotStayNull) {
  const size_t before = RefSlots::inUse();
  auto first = tracers(1);
  Ref<SceneObject> oldObject(first[0]);
  Component* oldAddress = first[0]->getComponent<Tracer>();
  Ref<Component> oldComponent(oldAddress);
  first[0]->destroy();
  auto second = tracers(1);
  Component* newAddress = second[0]->getComponent<Tracer>();
  Ref<Component> newComponent(newAddress);
  EXPECT_EQ(newAddress, oldAddress);  // the pool hands the block out again
  EXPECT_FALSE(oldObject.alive());
  EXPECT_FALSE(oldComponent.alive());
  EXPECT_TRUE(newComponent.alive());
  EXPECT_FALSE(oldComponent == newComponent);
  second[0]->destroy();
  EXPECT_EQ(RefSlots::inUse(), before);
}

}  // namespace
}  // namespace qv::testing
