// The fixture's store scene played by the built program: a skin bought and put
// on the hammer in one run is on it from the first frame of the next; a stored
// entry that cannot be read is reported and the store opens with the others;
// a rewarded boost ends as its advertisement does.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/apps/qorva/RunProgram.h"

// POSIX leaves this declaration to the program; it is passed on so that the child gets the same
// environment.
extern char** environ;

namespace qv::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kProject = std::string(QORVA_FIXTURES "/store");
// Ends in a slash because tests append the name of an item view and of a part inside it.
const std::string kSkins = "Canvas/Skins/Row/";

// The program with the scripted ad adapter; its output is not needed.
int runWithTestAds(const std::vector<std::string>& args) {
  std::vector<std::string> all{QORVA_TEST_ADS_PROGRAM};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of `all`, so that vector must be complete before this loop
  // and unchanged until the spawn.
  for (auto& a : all) argv.push_back(a.data());
  // The argument array has to end in a null pointer.
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only standard output is discarded; error output still reaches the test's own.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, QORVA_TEST_ADS_PROGRAM, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself, and without a child there is nothing to wait for.
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal gives 128 plus the signal number, as in a shell: signal 9 becomes
  // 137. A crash thus never looks like the status 0 that tests expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class StoreRunner : public ::testing::Test {
 protected:
  TempFolder dir;

  // Builds the arguments of one headless run of the Store scene. The fixed seed and clock keep
  // runs repeatable. Runs of the same test share one prefs.db, which is how a purchase reaches the
  // next run, while the dumps and the log are what the readers below look at after a run.
  std::vector<std::string> playArgs(const std::string& project, int frames, const std::string& script) {
    std::vector<std::string> args{"play", project, "--scene", "Store", "--headless", "--frames", std::to_string(frames),
                                  "--seed", "3", "--clock=2026-03-14T15:00:00Z", "--prefs", dir.file("prefs.db"),
                                  "--dump-prefs", dir.file("prefs.json"), "--dump-scene", dir.file("scene.json"),
                                  "--log", dir.file("log.jsonl")};
    // Without a script no input option is passed, so a later run in the same test does not replay
    // the clicks of an earlier one.
    if (!script.empty()) {
      writeText(dir.file("input.jsonl"), script);
      args.push_back("--input");
      args.push_back(dir.file("input.jsonl"));
    }
    return args;
  }
  ProgramResult play(int frames, const std::string& script = "") { return runQorvaProgram(playArgs(kProject, frames, script)); }

  // A failed ASSERT leaves only this helper, not the test that called it; the failure is still
  // recorded.
  void setPref(const std::string& key, const std::string& type, const std::string& value) {
    auto r = runQorvaProgram({"prefs", "set", key, type, value, "--prefs", dir.file("prefs.db")});
    ASSERT_EQ(r.status, 0) << r.err;
  }
  // One line of the input script, newline included, so that clicks can be joined with +. The path
  // goes into the JSON unescaped and must hold no quotes or backslashes.
  static std::string click(int frame, const std::string& path) {
    return "{\"frame\": " + std::to_string(frame) + ", \"event\": \"call\", \"object\": \"" + path +
           "\", \"component\": \"UiButton\", \"op\": \"click\"}\n";
  }

  json prefs() const { return json::parse(readText(dir.file("prefs.json"))); }
  // An item's entry is a string preference that itself holds JSON, hence the second parse. A
  // missing key throws here, because null cannot be read as a string.
  json storedItem(const std::string& key) const { return json::parse(prefs()[key]["value"].get<std::string>()); }

  // The object at `path` in the dumped active scene, or null.
  json object(const std::string& path) const {
    json scenes = json::parse(readText(dir.file("scene.json")))["scenes"];
    for (const json& s : scenes) {
      if (!s["active"].get<bool>()) continue;
      json level = s["objects"];
      json found;
      // Takes one path segment per round. "Canvas/Preview/Blue" has 19 characters: the segments
      // start at 0, 7 and 15, and the last round sets start to 20, which ends the loop.
      for (size_t start = 0; start <= path.size();) {
        // For the last segment find returns npos, which min turns into the end of the path.
        size_t end = std::min(path.find('/', start), path.size());
        // Reset at each level, so that a missing child is not hidden by the match of its parent.
        found = nullptr;
        // There is no early exit, so of several siblings with the same name the last one is taken.
        for (const json& o : level)
          if (o["name"] == path.substr(start, end - start)) found = o;
        if (found.is_null()) return nullptr;
        level = found["children"];
        start = end + 1;
      }
      return found;
    }
    return nullptr;
  }
  // A missing object counts as not shown, so a false answer does not tell hidden from absent.
  bool shown(const std::string& path) const {
    json o = object(path);
    return !o.is_null() && o["activeInHierarchy"].get<bool>();
  }
  // Failures come back as text in angle brackets, so a failed comparison prints the path that was
  // wrong.
  std::string text(const std::string& path) const {
    json o = object(path);
    if (o.is_null()) return "<no object " + path + ">";
    for (const json& c : o["components"])
      if (c["type"] == "UiText") return c["fields"]["text"];
    return "<no text at " + path + ">";
  }
  // The log holds one JSON object per line. The level must match exactly and the text only in
  // part; a last line without its newline is not read.
  bool logged(const std::string& level, const std::string& part) const {
    std::string all = readText(dir.file("log.jsonl"));
    size_t at = 0;
    for (size_t end; (end = all.find('\n', at)) != std::string::npos; at = end + 1) {
      json line = json::parse(all.substr(at, end - at));
      if (line["level"] == level && line["text"].get<std::string>().find(part) != std::string::npos) return true;
    }
    return false;
  }
  int firstFrameOf(const std::string& part) const {
    std::string all = readText(dir.file("log.jsonl"));
    size_t at = 0;
    for (size_t end; (end = all.find('\n', at)) != std::string::npos; at = end + 1) {
      json line = json::parse(all.substr(at, end - at));
      // A matching line whose frame is not a number is passed over. The result is -1 when no line
      // qualifies, which cannot be confused with frame 0.
      if (line["text"].get<std::string>().find(part) != std::string::npos && line["frame"].is_number())
        return line["frame"].get<int>();
    }
    return -1;
  }
};

TEST_F(StoreRunner, ASkinBoughtAndChosenIsOnTheHammerFromTheNextRunsFirstFrame) {
  setPref("coins", "float", "150");
  // The use comes three frames after the purchase, since an item has to be owned before it can be
  // put on.
  auto first = play(20, click(5, kSkins + "Blue Item View/Buy") + click(8, kSkins + "Blue Item View/Use"));
  ASSERT_EQ(first.status, 0) << first.err << first.out;
  json blue = storedItem("blue_hammers");
  EXPECT_EQ(blue["quantity"], 1);
  EXPECT_EQ(blue["isSelected"], true);
  // Choosing blue must also have taken the selection from red and stored that.
  EXPECT_EQ(storedItem("red_hammers")["isSelected"], false);
  EXPECT_EQ(prefs()["coins"]["value"].get<double>(), 50.0);

  // No script this time: what the second run shows can come only from the stored preferences.
  auto second = play(1);
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_TRUE(shown("Canvas/Preview/Blue"));
  EXPECT_FALSE(shown("Canvas/Preview/Red"));
  EXPECT_EQ(firstFrameOf("Swtiched to Blue"), 0);
  EXPECT_TRUE(shown(kSkins + "Blue Item View/InUse"));
}

TEST_F(StoreRunner, AnUnreadableStoredItemIsReportedAndTheStoreOpensWithTheOthers) {
  // The JSON breaks off in the middle of a word, so it cannot be parsed at all.
  setPref("gold_hammers", "string", "{\"isUnlock\": tru");
  setPref("blue_hammers", "string", "{\"isUnlock\": true, \"isSelected\": false, \"quantity\": 1}");
  auto r = play(10);
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  EXPECT_TRUE(logged("warning", "Stored item gold_hammers is unreadable")) << readText(dir.file("log.jsonl"));
  EXPECT_TRUE(shown(kSkins + "Gold Item View/Lock"));  // as authored: not owned, 250 coins
  EXPECT_TRUE(shown(kSkins + "Blue Item View/Use"));   // owned, from its entry
  EXPECT_TRUE(shown(kSkins + "Red Item View/InUse"));
  EXPECT_TRUE(shown("Canvas/Preview/Red"));
}

class StoreRunnerWithAds : public StoreRunner {
 protected:
  // A copy of the fixture with the scripted adapter placed in the store scene.
  std::string projectWithAdapter(bool earn) {
    // The adapter is added to a copy inside the test's temporary folder, which leaves the shared
    // fixture as it is for other tests.
    fs::path copy = dir.path() / "project";
    fs::copy(kProject, copy, fs::copy_options::recursive);
    std::string scene = readText((copy / "scenes/Store.json").string());
    // Parsing starts at the first brace, so text ahead of the object in the scene file does not
    // reach the parser.
    json doc = json::parse(scene.substr(scene.find('{')));
    // json::array is spelled out because a nested brace list of string-led pairs would be read as
    // an object, while components has to be a list.
    doc["objects"].push_back({{"name", "Ads"},
                              {"components", json::array({{{"type", "Test_RewardedAdAdapter"}, {"fields", {{"_earn", earn}}}}})}});
    writeText((copy / "scenes/Store.json").string(), doc.dump(1));
    return copy.string();
  }
  // The runner's own development adapter stays out (--ads none), so the scripted one serves.
  int playWithAds(bool earn, int frames, const std::string& script) {
    std::vector<std::string> args = playArgs(projectWithAdapter(earn), frames, script);
    args.insert(args.end(), {"--ads", "none"});
    return runWithTestAds(args);
  }
  const std::string speed = "Canvas/Boosts/Row/Speed Item View";
};

TEST_F(StoreRunnerWithAds, AWatchedAdvertisementGrantsOneBoostAndASecondTapMeanwhileIsRefused) {
  // The second click, at frame 10, lands on the lock that covers the item while the advertisement
  // runs; 60 frames leave time for it to end.
  ASSERT_EQ(playWithAds(true, 60, click(5, speed + "/Buy") + click(10, speed + "/Lock")), 0);
  EXPECT_TRUE(logged("info", "test ads: rewarded shown, earning"));
  EXPECT_TRUE(logged("warning", "Item Speed is locked to buy."));
  json stored = storedItem("speed_boosts");
  EXPECT_EQ(stored["quantity"], 1);
  EXPECT_EQ(stored["isUnlock"], true);
  EXPECT_EQ(text(speed + "/Badge/Count"), "1");
  EXPECT_TRUE(shown(speed + "/Owned"));
  // Without this the boost could have come from the store's fallback for a missing adapter instead
  // of from the advertisement.
  EXPECT_FALSE(logged("warning", "No rewarded action set"));
}

TEST_F(StoreRunnerWithAds, AFailedAdvertisementGivesNothingUnlocksAndShowsThePopUp) {
  ASSERT_EQ(playWithAds(false, 60, click(5, speed + "/Buy")), 0);
  EXPECT_TRUE(logged("info", "test ads: rewarded shown, failing"));
  json stored = storedItem("speed_boosts");
  EXPECT_EQ(stored["quantity"], 0);
  // The item is unlocked although nothing was given, so that the player can try again.
  EXPECT_EQ(stored["isUnlock"], true);
  EXPECT_TRUE(shown(speed + "/Buy"));
  EXPECT_TRUE(shown("Canvas/FailPopup"));
}

}  // namespace
}  // namespace qv::testing
