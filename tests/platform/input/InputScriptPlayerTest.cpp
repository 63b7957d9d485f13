/*
 * Plays JSON-lines scripts against a running runtime and checks their effect on touches, pausing,
 * the clock and component operations. play() parses the text and adds a player to the input state
 * as a source, so due events are carried out as frames() steps the runtime. Results are read from
 * the probe component, the manual clock or the input state, and events that fail are read from the
 * player's failures(). Frame numbers in the scripts count from 0, so frames(1) runs frame 0.
 */
#include "platform/input/InputScriptPlayer.h"

#include "platform/input/InputState.h"
#include "platform/runtime/SceneObject.h"
#include "tests/support/TestRuntime.h"

namespace qv {
namespace {

// Target of the scripted calls. Each operation leaves a trace in a field, and the tests read the
// fields after stepping frames.
struct ScriptProbe : Component {
  int hits = 0;
  float lastFloat = 0;
  SceneObject* lastObject = nullptr;
  std::vector<bool> pauses;
  void onAppPause(bool paused) override { pauses.push_back(paused); }

  // An operation pairs a name and an argument kind with a function. The casts rely on the
  // component being a ScriptProbe, and std::get throws if the argument holds another type, so the
  // player must convert the JSON value to the declared kind before the call.
  static void registerOperations() {
    ComponentType& t = componentTypeOf<ScriptProbe>();
    registerComponentTypeName(t, "ScriptProbe");
    t.addOperation({"Hit", ArgKind::None, [](Component& c, const Arg&) { ++static_cast<ScriptProbe&>(c).hits; }});
    t.addOperation({"AddHits", ArgKind::Int,
                    [](Component& c, const Arg& a) { static_cast<ScriptProbe&>(c).hits += std::get<int32_t>(a); }});
    t.addOperation({"SetFloat", ArgKind::Float,
                    [](Component& c, const Arg& a) { static_cast<ScriptProbe&>(c).lastFloat = std::get<float>(a); }});
    t.addOperation({"Pick", ArgKind::Object,
                    [](Component& c, const Arg& a) { static_cast<ScriptProbe&>(c).lastObject = std::get<SceneObject*>(a); }});
    // Lets a test see that an exception from an operation becomes a reported failure and does not
    // end the frame.
    t.addOperation({"Throw", ArgKind::None, [](Component&, const Arg&) { throw std::runtime_error("boom"); }});
  }
};

class InputScriptPlayerTest : public testing::TestRuntime {
 protected:
  InputState& input = rt->system<InputState>();
  std::unique_ptr<InputScriptPlayer> player;
  ScriptProbe* probe = nullptr;

  // The operations are registered before any script runs, because the player looks them up by
  // name. The probe sits below Root, which gives it the path Root/Probe used in the scripts.
  void SetUp() override {
    ScriptProbe::registerOperations();
    SceneObject& root = make("Root");
    probe = &make("Probe", &root.transform()).addComponent<ScriptProbe>();
  }
  void play(const std::string& text) {
    // The last argument is the name that failure messages begin with, as in "input.jsonl:1:".
    player = std::make_unique<InputScriptPlayer>(*rt, InputScript::parse(text), "input.jsonl");
    input.addSource(*player);
  }
};

TEST_F(InputScriptPlayerTest, FramesCountFromZeroAndTimesMatchTheFrameStart) {
  play("{\"frame\": 0, \"event\": \"finger_down\", \"id\": 1, \"x\": 10, \"y\": 10}\n"
       "{\"time\": 0.5, \"event\": \"finger_move\", \"id\": 1, \"x\": 20, \"y\": 10}\n"
       "{\"frame\": 60, \"event\": \"finger_up\", \"id\": 1}\n");
  frames(1);
  ASSERT_NE(input.touch(1), nullptr);
  EXPECT_TRUE(input.touch(1)->down);
  // Runs frames 1 to 29. The last starts at about 0.483 s, so the move due at 0.5 s has to wait.
  frames(29);  // frame 29 starts at 29/60 s
  EXPECT_FLOAT_EQ(input.touch(1)->position.x, 10);
  frames(1);  // frame 30 starts at 0.5 s
  EXPECT_FLOAT_EQ(input.touch(1)->position.x, 20);
  // Runs frames 31 to 60, so the finger is lifted in the very last one and still shows as up.
  frames(30);
  EXPECT_TRUE(input.touch(1)->up);
  EXPECT_EQ(player->pending(), 0u);
  EXPECT_TRUE(player->failures().empty());
}

// A script started later in a run (a level played again) counts frames and
// times alike from its own first frame.
TEST_F(InputScriptPlayerTest, AScriptMadeLaterCountsFromItsFirstPoll) {
  frames(90);  // 1.5 s into the run
  play("{\"frame\": 0, \"event\": \"call\", \"object\": \"Root/Probe\", \"op\": \"Hit\"}\n"
       "{\"time\": 0.5, \"event\": \"call\", \"object\": \"Root/Probe\", \"op\": \"AddHits\", \"arg\": 10}\n");
  frames(1);
  // If times counted from the start of the run, 0.5 s would already be past at 1.5 s and the first
  // poll would give 11 hits.
  EXPECT_EQ(probe->hits, 1);
  frames(29);
  EXPECT_EQ(probe->hits, 1);
  frames(1);  // its frame 30 starts 0.5 s after its first
  EXPECT_EQ(probe->hits, 11);
}

TEST_F(InputScriptPlayerTest, PauseClockAndCallEventsActOnTheRuntime) {
  play("{\"frame\": 1, \"event\": \"pause\", \"value\": true}\n"
       "{\"frame\": 1, \"event\": \"clock\", \"set\": \"2026-12-31T23:00:00Z\"}\n"
       "{\"frame\": 2, \"event\": \"clock\", \"advance\": 7200}\n"
       "{\"frame\": 2, \"event\": \"call\", \"object\": \"Root/Probe\", \"op\": \"Hit\"}\n"
       "{\"frame\": 2, \"event\": \"call\", \"object\": \"Root/Probe\", \"component\": \"ScriptProbe\", \"op\": \"AddHits\", \"arg\": 4}\n"
       "{\"frame\": 2, \"event\": \"call\", \"object\": \"Root/Probe\", \"op\": \"SetFloat\", \"arg\": 3}\n"
       "{\"frame\": 2, \"event\": \"call\", \"object\": \"Root/Probe\", \"op\": \"Pick\", \"arg\": \"Root\"}\n"
       "{\"frame\": 3, \"event\": \"pause\", \"value\": false}\n"
       "{\"frame\": 3, \"event\": \"call\", \"object\": \"Root\", \"op\": \"SetActive\", \"arg\": false}\n");
  // Runs frames 0 and 1: the pause and the clock setting, but nothing from frame 2 yet.
  frames(2);
  EXPECT_EQ(probe->pauses, std::vector<bool>{true});
  // The first 19 characters end at the seconds, which leaves out any fraction and the zone.
  EXPECT_EQ(clock->utcNow().toIso8601().substr(0, 19), "2026-12-31T23:00:00");
  // Frame 2 runs while the app is paused, so its calls also show that a pause does not hold up the
  // script.
  frames(2);
  EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
  // One from Hit and four from AddHits. The first names no component and the second does; both
  // find the probe.
  EXPECT_EQ(probe->hits, 5);
  // The script gives the whole number 3, which is accepted where a float is wanted.
  EXPECT_FLOAT_EQ(probe->lastFloat, 3);
  EXPECT_EQ(probe->lastObject, rt->findObject("Root"));
  // 23:00 on 31 December plus 7200 s is 01:00 on 1 January, so the year changes.
  EXPECT_EQ(clock->utcNow().civil().year, 2027);
  // SetActive is called on Root, which has no probe of its own: the path alone is enough to reach
  // the object's own operation.
  EXPECT_FALSE(rt->findObject("Root")->activeSelf());
  EXPECT_TRUE(player->failures().empty());
}

TEST_F(InputScriptPlayerTest, ALocalClockTimeIsTakenAtTheClockOffset) {
  clock->setUtcOffset(120);
  play("{\"frame\": 0, \"event\": \"clock\", \"set\": \"2026-06-01T12:00:00\"}\n");
  frames(1);
  // The offset is in minutes: 12:00 without a zone, at 120 minutes ahead of UTC, is 10:00 UTC.
  EXPECT_EQ(clock->utcNow().civil().hour, 10);
}

TEST_F(InputScriptPlayerTest, EventsThatCannotBeCarriedOutAreReportedWithTheirLine) {
  play("{\"frame\": 0, \"event\": \"call\", \"object\": \"Nowhere\", \"op\": \"Hit\"}\n"
       "{\"frame\": 0, \"event\": \"call\", \"object\": \"Root/Probe\", \"op\": \"Fly\"}\n"
       "{\"frame\": 0, \"event\": \"call\", \"object\": \"Root/Probe\", \"component\": \"Other\", \"op\": \"Hit\"}\n"
       "{\"frame\": 0, \"event\": \"call\", \"object\": \"Root/Probe\", \"op\": \"Hit\", \"arg\": 1}\n"
       "{\"frame\": 0, \"event\": \"call\", \"object\": \"Root/Probe\", \"op\": \"AddHits\", \"arg\": 1.5}\n"
       "{\"frame\": 0, \"event\": \"call\", \"object\": \"Root/Probe\", \"op\": \"AddHits\", \"arg\": 3000000000}\n"
       "{\"frame\": 0, \"event\": \"call\", \"object\": \"Root/Probe\", \"op\": \"Pick\", \"arg\": \"Missing\"}\n"
       "{\"frame\": 0, \"event\": \"call\", \"object\": \"Root/Probe\", \"op\": \"Throw\"}\n"
       "{\"frame\": 0, \"event\": \"clock\", \"advance\": -3e11}\n"
       "{\"frame\": 0, \"event\": \"call\", \"object\": \"Root\", \"op\": \"SetActive\"}\n"
       "{\"frame\": 5, \"event\": \"call\", \"object\": \"Root/Probe\", \"op\": \"Hit\"}\n");
  // All ten events of frame 0 fail. Each is reported and the next is still tried, so one bad event
  // does not hide those after it.
  frames(1);
  const auto& f = player->failures();
  ASSERT_EQ(f.size(), 10u);
  EXPECT_EQ(f[0], "input.jsonl:1: no object at \"Nowhere\"");
  EXPECT_EQ(f[1], "input.jsonl:2: no component of \"Root/Probe\" has the operation \"Fly\"");
  EXPECT_EQ(f[2], "input.jsonl:3: \"Root/Probe\" has no Other with the operation \"Hit\"");
  EXPECT_EQ(f[3], "input.jsonl:4: \"Hit\" takes no argument");
  EXPECT_EQ(f[4], "input.jsonl:5: \"AddHits\" needs an integer as \"arg\"");
  // 3000000000 is a whole number but above 2147483647, the largest int32_t, so it is refused and
  // not wrapped.
  EXPECT_EQ(f[5], "input.jsonl:6: \"AddHits\" needs an integer as \"arg\"");
  EXPECT_EQ(f[6], "input.jsonl:7: \"Pick\" needs an object reference as \"arg\" (the path of an existing object)");
  EXPECT_EQ(f[7], "input.jsonl:8: \"Throw\" failed: boom");
  // Going back 3e11 s is roughly 9500 years, which from any present-day date lands before year 1.
  EXPECT_EQ(f[8], "input.jsonl:9: the clock would leave the calendar (years 1 to 9999)");
  EXPECT_EQ(f[9], "input.jsonl:10: \"SetActive\" needs a boolean as \"arg\"");
  EXPECT_EQ(log.count(LogLevel::Error), 10);
  // The Hit that was given an argument did not run either: the argument is checked before the
  // call.
  EXPECT_EQ(probe->hits, 0);
  // The event for frame 5 is not due yet, so it counts as pending and not as failed.
  EXPECT_EQ(player->pending(), 1u);
}

TEST_F(InputScriptPlayerTest, ClockEventsNeedAManualClock) {
  rt->setClock(std::make_unique<SystemClock>());
  // The fixture's pointer refers to the clock that was just replaced, so it is cleared to keep it
  // from being used.
  clock = nullptr;
  play("{\"frame\": 0, \"event\": \"clock\", \"advance\": 1}\n");
  frames(1);
  ASSERT_EQ(player->failures().size(), 1u);
  EXPECT_NE(player->failures()[0].find("need a manual clock"), std::string::npos);
}

}  // namespace
}  // namespace qv
