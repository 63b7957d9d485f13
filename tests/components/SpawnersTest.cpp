// The simple spawner's limits, refills and variants, and the chair-dance spawner.
#include <set>
#include <string>

#include "components/Behaviour_ChairDanceSpawner.h"
#include "components/Behaviour_SimpleSpawner.h"
#include "tests/components/ComponentsFixture.h"
#include "tests/components/ProjectFolder.h"

namespace qv::testing {
namespace {

// Adds a project folder with three small templates to the fixture, and a helper that makes a
// ready-to-run spawner.
class Spawners : public ComponentsFixture {
 protected:
  // The base fixture is built before this member and torn down after it, so the runtime and
  // registry that the folder refers to outlive it.
  Spawners() : project(*rt, registry, "spawners") {
    // The object in a template bears the file's name, which lets a test tell from a copy's name
    // which template it came from.
    for (const char* n : {"coin", "gem", "chair"}) project.write(std::string("templates/") + n + ".json", std::string(R"({"name": ")") + n + "\"}");
  }
  // A limit of -1 means no limit. The setup function runs after the defaults and before the wake,
  // so it can override any of them in time for the first loop.
  Behaviour_SimpleSpawner& spawner(int limit, const std::function<void(Behaviour_SimpleSpawner&)>& setup = {}) {
    SceneObject& o = scene().createAsleep("Spawner");
    o.transform().setPosition({2, 0, 3});
    auto& s = o.addComponent<Behaviour_SimpleSpawner>();
    s._template = project.templ("templates/coin.json");
    s._spawnLimit = limit;
    // With both ends of the range equal, the drawn interval is one second each time and the tests
    // can count on it.
    s._spawnIntervalRange = {1, 1};
    if (setup) setup(s);
    scene().wake(o);
    return s;
  }
  ProjectFolder project;
};

TEST_F(Spawners, TheLoopFillsUpToTheLimitOneIntervalApartAndAZeroLimitNeverSpawns) {
  Behaviour_SimpleSpawner& s = spawner(2);
  int spawned = 0;
  s.OnSpawn.addListener(counter(spawned));
  advance(0.9);
  EXPECT_EQ(spawned, 0);  // never at once
  advance(0.2);
  EXPECT_EQ(spawned, 1);
  EXPECT_EQ(s.instances[0]->transform().position(), (Vec3{2, 0, 3}));
  // By now 4.1 s have passed, time for four copies, but the limit holds the loop at two.
  advance(3);
  EXPECT_EQ(spawned, 2);

  Behaviour_SimpleSpawner& none = spawner(0);
  advance(3);
  EXPECT_TRUE(none.instances.empty());
  none.Spawn();  // directly: regardless of the limit
  EXPECT_EQ(none.instances.size(), 1u);
}

TEST_F(Spawners, ACopyDestroyedElsewhereLeavesTheListAndIsRefilled) {
  Behaviour_SimpleSpawner& s = spawner(1);
  std::vector<SceneObject*> gone;
  int unspawned = 0;
  s.OnUnspawn.addListener(counter(unspawned));
  s.OnUnspawnObject.addListener(Delegate<void(SceneObject*)>::lambda([&](SceneObject* o) { gone.push_back(o); }));
  advance(1.1);
  ASSERT_EQ(s.instances.size(), 1u);
  // Kept only to compare addresses after the object is gone; it must not be followed once the
  // frame below has run.
  SceneObject* first = s.instances[0].get();
  first->destroy();
  frames(1);
  EXPECT_EQ(unspawned, 1);
  EXPECT_EQ(gone, (std::vector<SceneObject*>{first}));
  EXPECT_TRUE(s.instances.empty());
  // The freed place is filled by the loop after another interval of one second.
  advance(1.1);
  EXPECT_EQ(s.instances.size(), 1u);
  s.Unregister(&make("Stranger"));  // never in the list: ignored
  EXPECT_EQ(unspawned, 1);
}

TEST_F(Spawners, DisablingStopsTheLoopsAndEnablingStartsOneAfresh) {
  Behaviour_SimpleSpawner& s = spawner(-1);
  s.StartSpawnRoutine();  // two loops side by side
  advance(1.05);
  // Both loops fire at about one second, so there are two copies where a single loop would have
  // made one.
  EXPECT_EQ(s.instances.size(), 2u);
  s.setEnabled(false);
  advance(3);
  EXPECT_EQ(s.instances.size(), 2u);
  s.setEnabled(true);
  advance(1.05);
  // Only one copy is added: disabling ended both loops, and enabling starts just the spawner's
  // own, not the extra one from StartSpawnRoutine.
  EXPECT_EQ(s.instances.size(), 3u);
}

TEST_F(Spawners, VariantsDrawnWithRemovalRunOutWithOneWarning) {
  Behaviour_SimpleSpawner& s = spawner(-1, [&](Behaviour_SimpleSpawner& s) {
    s._templateVariants = {{project.templ("templates/coin.json"), 100}, {project.templ("templates/gem.json"), 100}};
    s._removeOnSpawn = true;
  });
  // Two calls use up the two variants and the other three find none. The coin template set by the
  // helper does not step in for them, and the three failed calls share one warning.
  for (int i = 0; i < 5; ++i) s.Spawn();
  ASSERT_EQ(s.instances.size(), 2u);
  // The order of the draw is random, so the names are compared as a set.
  std::set<std::string> names{s.instances[0]->name(), s.instances[1]->name()};
  EXPECT_EQ(names, (std::set<std::string>{"coin", "gem"}));
  int warnings = 0;
  for (auto& e : log.entries())
    if (e.text.find("no variant left") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
}

TEST_F(Spawners, ChairsAreTakenOnceAndTheSurplusGoesToTheOrigin) {
  SceneObject& o = scene().createAsleep("Chairs");
  auto& chairs = o.addComponent<Behaviour_ChairDanceSpawner>();
  for (int i = 0; i < 3; ++i) {
    SceneObject& p = make("Point" + std::to_string(i));
    // The points lie at x = 1, 2 and 3 with z = 5, so none is at the origin and a copy found there
    // must be one of the surplus.
    p.transform().setPosition({float(i + 1), 0, 5});
    chairs._spawnPoints.push_back(&p.transform());
  }
  // Five chairs for three points leave two without a place. The count of -1 asks for one copy per
  // free point, which is none by the time the second entry's turn comes.
  chairs._spawnableTemplates = {{project.templ("templates/chair.json"), 5, nullptr},
                                {project.templ("templates/gem.json"), -1, nullptr}};
  scene().wake(o);
  frames(1);
  ASSERT_EQ(chairs.spawned().size(), 5u);  // the second entry found no point left (n = 0)
  std::set<float> xs;
  int atOrigin = 0;
  for (auto& c : chairs.spawned()) {
    const Vec3 p = c->transform().position();
    if (p == Vec3{}) ++atOrigin;
    else xs.insert(p.x);
  }
  EXPECT_EQ(atOrigin, 2);
  // Five copies less two at the origin leave three, so three different x values prove that no
  // point was used twice.
  EXPECT_EQ(xs, (std::set<float>{1, 2, 3}));
  EXPECT_EQ(chairs.GetSpawnPointRandom(), nullptr);
}

TEST_F(Spawners, AnEntryForEveryFreePointTakesThemAllAndLeavesNoneForTheNext) {
  SceneObject& o = scene().createAsleep("Chairs");
  auto& chairs = o.addComponent<Behaviour_ChairDanceSpawner>();
  SceneObject& parent = make("Hall");
  for (int i = 0; i < 4; ++i) chairs._spawnPoints.push_back(&make("P" + std::to_string(i)).transform());
  chairs._spawnableTemplates = {{project.templ("templates/chair.json"), -1, &parent.transform()},
                                {project.templ("templates/gem.json"), -1, nullptr}};
  scene().wake(o);
  frames(1);
  // The first entry's -1 becomes four chairs, one per point. Since all four copies are children of
  // the hall, none of them is a gem, whose entry has no parent.
  EXPECT_EQ(chairs.spawned().size(), 4u);
  EXPECT_EQ(parent.transform().childCount(), 4);
}

}  // namespace
}  // namespace qv::testing
