// Recipe matching, merging mergeable objects, and stackable piles.
#include <string>
#include <vector>

#include "components/Behaviour_Mergeable.h"
#include "components/Behaviour_Stackeable.h"
#include "components/Data_PossibleCombinations.h"
#include "tests/components/ComponentsFixture.h"
#include "tests/components/ProjectFolder.h"

namespace qv::testing {
namespace {

class Combinations : public ComponentsFixture {
 protected:
  Combinations() : project(*rt, registry, "combinations") {
    project.write("templates/result.json", R"({"name": "Result"})");
    project.write("templates/other.json", R"({"name": "Other"})");
    // The order of the recipes is part of the test. The pair of a's stands before the single a,
    // because an offer of two a's satisfies both and the earlier one is taken.
    project.write("data/book.json", R"({"type": "Data_PossibleCombinations", "fields": {"_possibleCombinations": [
      {"_ids": ["a", "a"], "_resultTemplate": {"template": "templates/result.json"}},
      {"_ids": ["a"], "_resultTemplate": {"template": "templates/other.json"}},
      {"_ids": ["x", "y"], "_resultTemplate": {"template": "templates/result.json"}}]}})");
    // Puts a recipe without ingredients in front of a normal one, to show that it hides what
    // follows.
    project.write("data/shadowed.json", R"({"type": "Data_PossibleCombinations", "fields": {"_possibleCombinations": [
      {"_ids": [], "_resultTemplate": {"template": "templates/other.json"}},
      {"_ids": ["a"], "_resultTemplate": {"template": "templates/result.json"}}]}})");
  }
  // Mergeables made here use the same recipe book, so the ids alone decide whether two of them
  // combine.
  Behaviour_Mergeable& mergeable(const std::string& name, const std::string& id, Vec3 at = {}) {
    SceneObject& o = make(name);
    o.transform().setPosition(at);
    auto& m = o.addComponent<Behaviour_Mergeable>();
    m._id = id;
    m._combinations = project.data<Data_PossibleCombinations>("data/book.json");
    return m;
  }
  ProjectFolder project;
};

// A recipe matches when the offer holds each of its ids at least as often as the recipe lists it.
// With {"a"} the first recipe lacks its second a, so the search moves on to the next one. With
// {"x"} the y is missing and no later recipe is left, which gives null.
TEST_F(Combinations, TheFirstRecipeWhoseIngredientsAreAllOfferedWinsCountingRepetitions) {
  auto book = project.data<Data_PossibleCombinations>("data/book.json");
  // The expected templates are compared as shared pointers, so the book must return the very
  // instances that the project folder hands out here, not equal copies.
  auto result = project.templ("templates/result.json"), other = project.templ("templates/other.json");
  struct Case {
    std::vector<std::string> offer;
    std::shared_ptr<ObjectTemplate> expected;
  } cases[] = {
      {{"a"}, other},             // one a is not two: the second recipe
      {{"a", "a", "b"}, result},  // extra ids do not stop a match
      {{"y", "x"}, result},       // order does not matter
      {{"x"}, nullptr},
      {{}, nullptr},
  };
  for (auto& c : cases) EXPECT_EQ(book->TryToMerge(c.offer), c.expected) << c.offer.size();
  auto shadowed = project.data<Data_PossibleCombinations>("data/shadowed.json");
  EXPECT_EQ(shadowed->TryToMerge({"a"}), other);  // an empty recipe matches anything, first
  EXPECT_EQ(shadowed->TryToMerge({}), other);
}

// Two a's satisfy the first recipe, giving Result. The object Merge is called on supplies the
// position, (3, 0, 1), and the one passed in adds its id. Swapping the two would move the result
// to the origin and reverse the order of the events.
TEST_F(Combinations, AMergeCreatesTheResultInPlaceAndRaisesOnBothTargetFirst) {
  Behaviour_Mergeable& target = mergeable("Target", "a", {3, 0, 1});
  Behaviour_Mergeable& mover = mergeable("Mover", "a", {0, 0, 0});
  target.transform().setEuler({0, 45, 0});
  std::vector<std::string> order;
  auto note = [&](const char* what) { return Delegate<void()>::lambda([&order, what] { order.push_back(what); }); };
  target.OnMerge.addListener(note("target"));
  mover.OnMerge.addListener(note("mover"));
  target.OnMergeFail.addListener(note("target fail"));
  mover.OnMergeFail.addListener(note("mover fail"));
  SceneObject* result = target.Merge(mover);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->name(), "Result");
  EXPECT_EQ(result->transform().position(), (Vec3{3, 0, 1}));
  EXPECT_NEAR(result->transform().euler().y, 0, 1e-3f);  // no rotation taken over
  EXPECT_EQ(order, (std::vector<std::string>{"target", "mover"}));
  EXPECT_FALSE(target.object().destroyPending());  // the ingredients stay

  // x with q forms no recipe (a would: the recipe of one a is among the offer).
  order.clear();
  Behaviour_Mergeable& x = mergeable("X", "x");
  Behaviour_Mergeable& q = mergeable("Q", "q");
  x.OnMergeFail.addListener(note("x fail"));
  q.OnMergeFail.addListener(note("q fail"));
  // A failed merge returns null and raises OnMergeFail on both partners, in the same order as a
  // success: the called object, then its argument.
  EXPECT_EQ(x.Merge(q), nullptr);
  EXPECT_EQ(order, (std::vector<std::string>{"x fail", "q fail"}));
}

TEST_F(Combinations, AGroupMergeOffersThisIdFirstThenTheOthers) {
  Behaviour_Mergeable& last = mergeable("Last", "y");
  Behaviour_Mergeable& first = mergeable("First", "x");
  int merged = 0;
  first.OnMerge.addListener(counter(merged));
  last.OnMerge.addListener(counter(merged));
  // The list holds just x. The y comes from the object the call is made on, and together they
  // complete the third recipe. OnMerge is raised on the caller as well as on the listed object, so
  // the counter reaches 2.
  ASSERT_NE(last.Merge(std::vector<Behaviour_Mergeable*>{&first}), nullptr);
  EXPECT_EQ(merged, 2);
  EXPECT_TRUE(last.CanMerge({"x", "y"}));
  EXPECT_FALSE(last.CanMerge({"z"}));
}

class Piles : public ComponentsFixture {
 protected:
  Piles() : project(*rt, registry, "piles") { project.write("templates/plate.json", R"({"name": "Plate"})"); }
  // Builds an empty pile whose three hooks write into one list, so tests can check the order
  // between different events as well as their number.
  Behaviour_Stackeable& pile(int limit) {
    SceneObject& o = make("Pile");
    o.transform().setPosition({1, 0, 0});
    o.transform().setEuler({0, 90, 0});  // the offset ignores this
    auto& s = o.addComponent<Behaviour_Stackeable>();
    s._id = "plate";
    s._stacklimit = limit;
    s._offset = {0, 0.5f, 0.25f};
    s._stackTemplate = project.templ("templates/plate.json");
    s.OnAddStack.addListener(Delegate<void()>::lambda([this] { events.push_back("add"); }));
    s.OnRemoveStack.addListener(Delegate<void()>::lambda([this] { events.push_back("remove"); }));
    s.OnClearStack.addListener(Delegate<void()>::lambda([this] { events.push_back("clear"); }));
    return s;
  }
  ProjectFolder project;
  std::vector<std::string> events;
};

TEST_F(Piles, APileGrowsUpToItsLimitInWorldAxesAndOnlyForItsOwnId) {
  Behaviour_Stackeable& s = pile(2);
  s.TryAddStack("Plate");  // case matters
  EXPECT_EQ(s.count(), 0);
  s.TryAddStack("plate");
  // AddStack takes no id, so the id check belongs to TryAddStack, while the limit holds for both
  // calls here.
  s.AddStack();
  s.AddStack();  // full: nothing, no hook
  EXPECT_EQ(s.count(), 2);
  EXPECT_EQ(events, (std::vector<std::string>{"add", "add"}));
  // The element at index 1 sits one offset from the pile: (1, 0, 0) + (0, 0.5, 0.25). Had the
  // pile's quarter turn been applied, the 0.25 would have gone along x instead of z.
  EXPECT_NEAR(distance(s._stackList[1]->transform().position(), {1, 0.5f, 0.25f}), 0, 1e-5f);
  // The plates are still children of the pile, even though their placement ignores its rotation.
  EXPECT_EQ(s._stackList[1]->transform().parent(), &s.transform());
}

TEST_F(Piles, RemovingTheLastElementRaisesRemoveThenClearAndAnEmptyPileStaysQuiet) {
  Behaviour_Stackeable& s = pile(3);
  s.AddStack();
  s.AddStack();
  events.clear();
  // The number of attempts follows the limit of 3, not the count of 2. The second removal empties
  // the pile and raises clear, and the third finds nothing and raises nothing.
  s.RemoveAllStacks();  // three removals for a pile of two
  EXPECT_EQ(events, (std::vector<std::string>{"remove", "remove", "clear"}));
  events.clear();
  s.TryRemoveStack("plate");
  EXPECT_TRUE(events.empty());
  // Gives the destruction of the removed plates a frame to finish before the children are counted.
  frames(1);
  EXPECT_EQ(s.transform().childCount(), 0);
}

}  // namespace
}  // namespace qv::testing
