// Runs the built qorva program on tests/fixtures/runner and checks what a user
// or a CI job would: exit statuses, messages, dump files and the prefs store.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/apps/qorva/RunProgram.h"

namespace qv::testing {
namespace {

using nlohmann::json;

const std::string kProject = QORVA_FIXTURES "/runner";
// A fixed start time keeps the date of the test machine out of the results.
const std::string kClock = "--clock=2026-03-14T15:00:00Z";

// Events are placed by frame, counted from 0, or by time in seconds. The pause lasts from frame 72
// to frame 90, so 18 frames add no game time: a run of 120 frames at the default 1/60 s ends at
// 102 / 60 = 1.70 game seconds.
const char* const kScript =
    "{\"frame\": 2, \"event\": \"call\", \"object\": \"Game\", \"op\": \"PlayGame\"}\n"
    "{\"frame\": 3, \"event\": \"call\", \"object\": \"Game\", \"component\": \"GameManager\", \"op\": \"AddCoins\", \"arg\": 5}\n"
    "{\"frame\": 4, \"event\": \"call\", \"object\": \"Game\", \"op\": \"SaveCoins\"}\n"
    "{\"time\": 0.5, \"event\": \"clock\", \"set\": \"2031-07-01T10:00:00Z\"}\n"
    "{\"time\": 1.0, \"event\": \"call\", \"object\": \"Game\", \"op\": \"WinGame\"}\n"
    "{\"frame\": 72, \"event\": \"pause\", \"value\": true}\n"
    "{\"frame\": 90, \"event\": \"pause\", \"value\": false}\n";

// Searches depth first, an object before its children, and returns a copy of the first match. A
// JSON null means not found, so callers can test is_null().
json findObject(const json& objects, const std::string& name) {
  for (const auto& o : objects) {
    if (o["name"] == name) return o;
    if (o.contains("children"))
      if (json found = findObject(o["children"], name); !found.is_null()) return found;
  }
  return nullptr;
}

class Runner : public ::testing::Test {
 protected:
  TempFolder dir;

  // Runs the fixture project with a fixed UTC offset and a store in the test's folder, so neither
  // the machine's time zone nor the user's own store plays a part. The extra arguments come last.
  // Runs that name the same prefs file share what was saved.
  ProgramResult play(std::vector<std::string> extra, const std::string& prefs = "prefs.db") {
    std::vector<std::string> args{"play", kProject, "--headless", "--utc-offset=+00:00", "--prefs", dir.file(prefs)};
    args.insert(args.end(), extra.begin(), extra.end());
    return runQorvaProgram(args);
  }
  // Every call writes the same file, so a new script replaces the earlier one of this test.
  std::string script(const std::string& text) {
    writeText(dir.file("input.jsonl"), text);
    return dir.file("input.jsonl");
  }
};

TEST_F(Runner, AScriptedRunDrivesTheGameAndDumpsTheResult) {
  auto r = play({"--frames", "120", kClock, "--input", script(kScript), "--dump-scene", dir.file("scene.json"),
                 "--dump-prefs", dir.file("prefs.json")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("scene: Main\n"), std::string::npos) << r.out;
  // The application's pause held game time for 18 of the 120 frames.
  EXPECT_NE(r.out.find("frames: 120, game seconds: 1.70\n"), std::string::npos) << r.out;
  // Play showed the panel, Win paid its bonus half a second later.
  EXPECT_NE(r.out.find("game: state Win, score 0, coins 105, gems 0\n"), std::string::npos) << r.out;

  json scene = json::parse(readText(dir.file("scene.json")));
  json panel = findObject(scene["scenes"][0]["objects"], "PlayPanel");
  ASSERT_FALSE(panel.is_null());
  EXPECT_EQ(panel["activeSelf"], true);

  // Only the saved coins reach the store; the opening date was stored one
  // second into the game, after the script moved the clock to 2031.
  json prefs = json::parse(readText(dir.file("prefs.json")));
  // SaveCoins ran in frame 4, when the balance was 5. The bonus that brought it to 105 came later
  // and was not saved.
  EXPECT_EQ(prefs["coins"], (json{{"type", "float"}, {"value", 5.0}}));
  EXPECT_NE(prefs["Last Game Open Date"]["value"].get<std::string>().find("2031"), std::string::npos) << prefs.dump();
}

TEST_F(Runner, TheSameSeedInputAndClockGiveTheSameSceneDump) {
  std::string input = script(kScript);
  // Each run gets a store of its own; with a shared one the second run would start from the coins
  // the first had saved.
  auto first = play({"--frames", "90", "--seed", "7", kClock, "--input", input, "--dump-scene", dir.file("a.json")}, "a.db");
  auto second = play({"--frames", "90", "--seed", "7", kClock, "--input", input, "--dump-scene", dir.file("b.json")}, "b.db");
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(second.status, 0) << second.err;
  std::string a = readText(dir.file("a.json"));
  // readText gives an empty string for a file that is not there, and two missing dumps would
  // compare equal below.
  EXPECT_GT(a.size(), 100u);
  EXPECT_EQ(a, readText(dir.file("b.json")));
  // The dump does show what the script changed.
  auto unscripted = play({"--frames", "90", "--seed", "7", kClock, "--dump-scene", dir.file("c.json")}, "c.db");
  ASSERT_EQ(unscripted.status, 0) << unscripted.err;
  // Without this a dump that left out the game's state would pass the comparison above.
  EXPECT_NE(a, readText(dir.file("c.json")));
}

TEST_F(Runner, RefusalsAndFailuresExitNonZeroWithTheReason) {
  auto broken = play({"--frames", "5", "--scene", "Broken"});
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.err.find("the scene \"Broken\" was refused:\n"
                            "  scenes/Broken.json: objects[0].components[1].type: unknown component type Behaviour_Teleporter"),
            std::string::npos)
      << broken.err;
  // The wrong field is reported along with the unknown type: the check does not stop at the first
  // error.
  EXPECT_NE(broken.err.find("objects[0].components[0].fields.coins: expected a number"), std::string::npos);

  auto unknown = play({"--frames", "5", "--scene", "Credits"});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_NE(unknown.err.find("the scene Credits is not in the build list"), std::string::npos) << unknown.err;

  auto badLine = play({"--frames", "5", "--input", script("{\"frame\": 1, \"event\": \"pause\"}\n")});
  EXPECT_EQ(badLine.status, 1);
  EXPECT_NE(badLine.err.find("input.jsonl: line 1: expected \"value\" to be true or false, but it is missing"),
            std::string::npos)
      << badLine.err;

  // Status 2 means that the command line cannot be used; 1 means that a valid command was refused
  // or failed.
  EXPECT_EQ(play({"--frames", "ten"}).status, 2);
  EXPECT_EQ(play({}).status, 2);  // a headless run needs an end
  // play() always passes the fixture project, so a folder that does not exist needs a direct call.
  auto noProject = runQorvaProgram({"play", dir.file("nothing"), "--headless", "--frames", "1"});
  EXPECT_EQ(noProject.status, 1);
  EXPECT_NE(noProject.err.find("is not a project folder"), std::string::npos);
}

TEST_F(Runner, ScriptEventsThatFailAreListedLoggedAndFailTheRun) {
  // The script is well formed, but Game cannot carry out "Jump". That shows only when frame 3
  // comes, so the run starts and still fails at its end.
  auto r = play({"--frames", "10", "--log", dir.file("log.jsonl"),
                 "--input", script("{\"frame\": 3, \"event\": \"call\", \"object\": \"Game\", \"op\": \"Jump\"}\n")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("1 input script event was not carried out:"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("input: 1 failed, 0 not reached"), std::string::npos) << r.out;
  // The log line carries the frame it happened in.
  std::string log = readText(dir.file("log.jsonl"));
  bool found = false;
  // Every line is parsed, so one that is not valid JSON fails the test as well.
  for (size_t start = 0; start < log.size();) {
    size_t end = log.find('\n', start);
    json line = json::parse(log.substr(start, end - start));
    if (line["level"] == "error" && line["text"].get<std::string>().find("\"Jump\"") != std::string::npos) {
      found = true;
      EXPECT_EQ(line["frame"], 3);  // counted from 0, as in the script
      EXPECT_TRUE(line["time"].is_number());
    }
    start = end + 1;
  }
  EXPECT_TRUE(found) << log;
}

TEST_F(Runner, PrefsCommandsRoundTrip) {
  std::string db = dir.file("p.db");
  // args must begin with the action. {"get", "coins"} becomes prefs get --prefs p.db coins: the
  // store is put in after the action, then "prefs" before it.
  auto prefs = [&](std::vector<std::string> args) {
    // The store goes first: after "--" every word is an operand.
    args.insert(args.begin() + 1, {"--prefs", db});
    args.insert(args.begin(), "prefs");
    return runQorvaProgram(args);
  };
  // A store that does not exist reads as an empty one.
  EXPECT_EQ(prefs({"dump"}).out, "{}\n");
  EXPECT_FALSE(std::filesystem::exists(db));  // reading creates no store
  EXPECT_EQ(prefs({"set", "coins", "float", "12.5"}).status, 0);
  EXPECT_EQ(prefs({"set", "level", "int", "-3"}).status, 0);
  EXPECT_EQ(prefs({"set", "name", "string", "--", "--Ana"}).status, 0);
  EXPECT_EQ(prefs({"get", "coins"}).out, "12.5\n");
  EXPECT_EQ(prefs({"get", "level"}).out, "-3\n");
  EXPECT_EQ(prefs({"get", "name"}).out, "--Ana\n");
  json dump = json::parse(prefs({"dump"}).out);
  // The types come back as they were set, so -3 is still an int and 12.5 a float.
  EXPECT_EQ(dump, (json{{"coins", {{"type", "float"}, {"value", 12.5}}},
                        {"level", {{"type", "int"}, {"value", -3}}},
                        {"name", {{"type", "string"}, {"value", "--Ana"}}}}));
  EXPECT_EQ(prefs({"delete", "level"}).status, 0);
  auto missing = prefs({"get", "level"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("no prefs entry \"level\""), std::string::npos);
  // "x" is no whole number, which already makes the command line unusable, hence 2 and not 1.
  EXPECT_EQ(prefs({"set", "level", "int", "x"}).status, 2);
  // A folder given as the store is refused, and left alone.
  auto folder = runQorvaProgram({"prefs", "dump", "--prefs", dir.path().string()});
  EXPECT_EQ(folder.status, 1);
  EXPECT_NE(folder.err.find("is not a file"), std::string::npos) << folder.err;
  EXPECT_TRUE(std::filesystem::exists(db));
}

TEST_F(Runner, TheDefaultStoreIsInTheUsersDataFolderForTheApplicationId) {
  // The data home points into the test's folder, so the default path can be tried without touching
  // the user's own store.
  std::vector<std::string> env{"XDG_DATA_HOME=" + dir.path().string()};
  auto set = runQorvaProgram({"prefs", "set", "gems", "int", "4", kProject}, env);
  ASSERT_EQ(set.status, 0) << set.err;
  // The id in this path is not on the command line; it comes from the project folder given as the
  // last operand.
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "qorva" / "com.qorva.runnertest" / "prefs.db"));
  auto run = runQorvaProgram({"play", kProject, "--frames", "1", "--dump-prefs", dir.file("d.json")}, env);
  ASSERT_EQ(run.status, 0) << run.err;
  // --headless was not given, so the program has to say that it runs without a window.
  EXPECT_NE(run.err.find("running headless"), std::string::npos);
  // The value set by the prefs command reaches the game, so both commands arrive at the same
  // default store.
  EXPECT_EQ(json::parse(readText(dir.file("d.json")))["gems"]["value"], 4);
}

TEST_F(Runner, TheSampleGameValidatesAndPlaysToAWin) {
  auto check = runQorvaProgram({"validate", QORVA_ASSETS});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  // The sample gets no input script and has to reach its win unaided within 600 frames, 10 seconds
  // at the default frame time.
  auto r = runQorvaProgram({"play", QORVA_ASSETS, "--scene", "Sample", "--headless", "--frames", "600", "--prefs", dir.file("p.db"),
                            "--dump-scene", dir.file("scene.json")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("scene: Sample\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("game: state Win, score 1, coins 35, gems 0\n"), std::string::npos) << r.out;
  // The objects are copied out of the parsed document, which is gone after this statement; a
  // reference would dangle.
  json objects = json::parse(readText(dir.file("scene.json")))["scenes"][0]["objects"];
  // A missing panel would give null here, which equals neither true nor false, so these two lines
  // also check that the panels exist.
  EXPECT_EQ(findObject(objects, "WinPanel")["activeSelf"], true);
  EXPECT_EQ(findObject(objects, "HudPanel")["activeSelf"], false);
  EXPECT_TRUE(findObject(objects, "Coin").is_null());  // collected
}

TEST_F(Runner, ValidateListsEveryErrorOfTheProject) {
  auto r = runQorvaProgram({"validate", kProject});
  EXPECT_EQ(r.status, 1);
  // The errors are the result that validate was asked for and go to standard output; the summary
  // with their count goes to standard error.
  EXPECT_NE(r.out.find("scenes/Broken.json: objects[0].components[1].type: unknown component type Behaviour_Teleporter\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.err.find("has 2 errors"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace qv::testing
