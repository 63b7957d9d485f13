// Events raised by time and by weighted chance.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "events/Behaviour_RandomEvent.h"
#include "platform/scenes/SceneApi.h"
#include "events/Behaviour_TimedEvent.h"
#include "tests/events/EventsFixture.h"

namespace qv::testing {
namespace {

using TimedEvents = EventsFixture;

// Exercises two components that raise events, one after a wait and one by weighted draw. Tests
// build an object asleep, set its fields and listeners, then wake it, so enabling already sees the
// finished setup. They then advance the clock or draw directly and read how often listeners ran.
// The last test instead loads its candidates from scene files written to a temporary folder.
TEST_F(TimedEvents, ADisabledTimerRaisesNothingAndEnablingStartsTheWholeWaitAgain) {
  SceneObject& o = scene().createAsleep("Timer");
  auto& t = o.addComponent<Behaviour_TimedEvent>();
  t.SetTimeToCall(1.0f);
  listen(t._event);
  scene().wake(o);
  advance(0.8);
  t.setEnabled(false);
  advance(1.0);
  EXPECT_EQ(hits(), 0);
  t.SetTimeToCall(0.5f);  // takes effect at the next enabling
  t.setEnabled(true);
  advance(0.4);
  EXPECT_EQ(hits(), 0);
  advance(0.2);
  EXPECT_EQ(hits(), 1);
  advance(2);
  EXPECT_EQ(hits(), 1);  // once per enabling
}

class RandomEvents : public EventsFixture {
 protected:
  // Candidates with these weights, each counting its raises.
  Behaviour_RandomEvent& makeRandom(const std::vector<int>& weights, bool removeOnInvoke, bool callOnEnable = false) {
    // Asleep until the end of this method: with callOnEnable the draw happens during wake, and it
    // needs the candidates and listeners in place.
    SceneObject& o = scene().createAsleep("Random");
    auto& r = o.addComponent<Behaviour_RandomEvent>();
    r._removeOnInvoke = removeOnInvoke;
    r._callOnEnable = callOnEnable;
    // Listeners index this vector through the fixture, so it must have its full size before
    // anything can be raised.
    counts.assign(weights.size(), 0);
    r._events.resize(weights.size());
    for (size_t i = 0; i < weights.size(); ++i) {
      r._events[i]._weight = weights[i];
      r._events[i].Event.addListener(Delegate<void()>::lambda([this, i] { ++counts[i]; }));
    }
    scene().wake(o);
    return r;
  }
  std::vector<int> counts;
};

TEST_F(RandomEvents, WeightsSetHowOftenEachIsDrawn) {
  auto& r = makeRandom({100, 300}, false);
  for (int i = 0; i < 4000; ++i) r.InvokeRandomEvent();
  EXPECT_EQ(counts[0] + counts[1], 4000);
  // About 1000 against 3000 draws are expected; the tolerance accepts counts[0] from 931 to 1081.
  EXPECT_NEAR(double(counts[1]) / counts[0], 3.0, 0.3);
}

TEST_F(RandomEvents, WithRemovalEachIsDrawnOnceAndThenNothingIsRaised) {
  auto& r = makeRandom({100, 300}, true);
  r.InvokeRandomEvent();
  // Whichever candidate came first is gone, so this draw must take the other and the expected
  // counts don't depend on chance.
  r.InvokeRandomEvent();
  EXPECT_EQ(counts, (std::vector<int>{1, 1}));
  r.InvokeRandomEvent();
  EXPECT_EQ(counts, (std::vector<int>{1, 1}));
  EXPECT_TRUE(log.contains(LogLevel::Warning, "Behaviour_RandomEvent on Random has nothing left to draw (every event removed, or every weight 0); no event is raised"));
}

TEST_F(RandomEvents, ADelayedDrawOutlivesDisablingButNotTheComponent) {
  auto& r = makeRandom({1}, false);
  r._randomDelayCall = true;
  r._randomDelayCallRange = {0.5f, 1.0f};
  r.InvokeRandomEvent();
  r.setEnabled(false);
  // Just under the shortest delay of 0.5; the next advance brings the total to 1.05, past the
  // longest, so both checks hold for any delay drawn.
  advance(0.45);
  EXPECT_EQ(counts[0], 0);
  advance(0.6);
  EXPECT_EQ(counts[0], 1);
  r.InvokeRandomEvent();
  rt->destroy(r.object());
  // Longer than the longest delay, so a draw that survived the destroyed component would have
  // shown up.
  advance(1.2);
  EXPECT_EQ(counts[0], 1);
}

TEST_F(RandomEvents, EnablingDrawsWhenAsked) {
  // The draw is over when makeRandom returns, and weight 0 leaves only the second candidate.
  makeRandom({0, 5}, false, true);
  EXPECT_EQ(counts, (std::vector<int>{0, 1}));
}

// Candidates as a designer writes them: listeners inside each record, checked with the file.
TEST_F(RandomEvents, CandidatesListenersComeFromTheSceneFileAndBadOnesAreRefused) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("qorva-random-" + std::to_string(::getpid()));
  fs::create_directories(folder / "scenes");
  std::ofstream(folder / "project.json") << R"({"scenes": ["Good", "Bad"]})";
  std::ofstream(folder / "scenes/Good.json") << R"({"objects": [
    {"name": "Target", "components": [{"type": "Test_Counter"}]},
    {"name": "Random", "components": [{"type": "Behaviour_RandomEvent", "fields": {"_events": [
      {"_weight": 0, "Event": [{"target": {"ref": "Target"}, "op": "Hit"}]},
      {"_weight": 5, "Event": [{"target": {"ref": "Target"}, "component": "Test_Counter", "op": "Hit"}]}]}}]}]})";
  // One faulty listener of each kind: a target that names no object, no target at all, and a key
  // that listeners don't have.
  std::ofstream(folder / "scenes/Bad.json") << R"({"objects": [
    {"name": "Random", "components": [{"type": "Behaviour_RandomEvent", "fields": {"_events": [
      {"Event": [{"target": {"ref": "Nowhere"}, "op": "Hit"}, {"op": "Hit"}, {"target": null, "op": "Hit", "delay": 1}]}]}}]}]})";
  {
    // The inner block ends the manager's life before the folder is removed.
    OpenScenes manager = openScenes(*rt, ProjectFiles::open(folder.string()), registry);
    manager->load("Good");
    EXPECT_EQ(rt->findObject("Target")->getComponent<Test_Counter>()->hits, 1);  // drawn on enabling
    try {
      manager->load("Bad");
      ADD_FAILURE() << "the bad scene was accepted";
    } catch (const FileRefused& refused) {
      // All three faults are looked for in one message, so checking must not stop at the first.
      const std::string errors = refused.what();
      EXPECT_NE(errors.find("_events[0].Event[0].target"), std::string::npos) << errors;
      EXPECT_NE(errors.find("_events[0].Event[1]: a listener needs a \"target\""), std::string::npos) << errors;
      EXPECT_NE(errors.find("_events[0].Event[2].delay: unknown key"), std::string::npos) << errors;
    }
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace qv::testing
