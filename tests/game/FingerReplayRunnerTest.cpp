// Touch input recorded by the built `qorva` program (--record-fingers) and
// replayed in another run (--replay-fingers): the replay ends exactly where the
// recorded run ended, and every checked-in recording of a level still wins it.
// All runs choose the touch rig through the kept control choice, as a player
// who picked touch does, so the recording holds nothing but fingers.
#include <gtest/gtest.h>

#include <regex>

#include <nlohmann/json.hpp>

#include "tests/apps/qorva/RunProgram.h"
#include "tests/game/DumpPath.h"

namespace qv::testing {
namespace {

using nlohmann::json;

const std::filesystem::path kRecordings = std::filesystem::path(QORVA_ASSETS) / ".." / "tests" / "fixtures" / "recordings";

class FingerReplay : public ::testing::Test {
 protected:
  TempFolder dir;

  void SetUp() override {
    auto r = runQorvaProgram({"prefs", "set", "hammerControl", "string", "Touch", "--prefs", dir.file("prefs.db")});
    ASSERT_EQ(r.status, 0) << r.err;
  }

  ProgramResult play(const std::string& level, int frames, std::vector<std::string> extra) {
    std::vector<std::string> args{"play", QORVA_ASSETS, "--scene", level, "--headless", "--frames", std::to_string(frames),
                                  "--seed", "3", "--prefs", dir.file("prefs.db"), "--data", dir.file("data")};
    args.insert(args.end(), extra.begin(), extra.end());
    return runQorvaProgram(args);
  }

  json body(const std::string& dumpFile) const {
    const json dump = json::parse(readText(dumpFile));
    const json* o = objectInDump(dump, "PlayerTouch/Body");
    return o ? (*o)["world"]["position"] : json();
  }
};

// "Level1 (Win at 15.48 s" of the summary's played line (the coins there carry over from
// earlier runs through the prefs store).
std::string winOf(const std::string& out, const std::string& level) {
  std::smatch m;
  return std::regex_search(out, m, std::regex(level + " \\(Win at [^,)]*")) ? m.str() : "";
}

// A touch, a lift and a second touch: the replay raises the same downs and ups in the same frames.
TEST_F(FingerReplay, AReplayedRecordingEndsWhereTheRecordedRunEnded) {
  writeText(dir.file("touches.jsonl"),
            "{\"frame\": 2, \"event\": \"finger_down\", \"id\": 0, \"x\": 1040, \"y\": 700}\n"
            "{\"frame\": 300, \"event\": \"finger_up\", \"id\": 0}\n"
            "{\"frame\": 330, \"event\": \"finger_down\", \"id\": 0, \"x\": 1040, \"y\": 700}\n"
            "{\"frame\": 700, \"event\": \"finger_up\", \"id\": 0}\n");
  auto recorded = play("Level1", 720, {"--input", dir.file("touches.jsonl"), "--record-fingers", dir.file("level1.json"),
                                       "--dump-scene", dir.file("recorded.json")});
  ASSERT_EQ(recorded.status, 0) << recorded.err;
  const std::string win = winOf(recorded.out, "Level1");
  ASSERT_NE(win, "") << recorded.out;

  // One record per frame: placeholders while no finger is down.
  const json file = json::parse(readText(dir.file("level1.json")));
  EXPECT_EQ(file["type"], "Data_FingerRecord");
  const json& fingers = file["fields"]["_recordedFingers"];
  ASSERT_EQ(fingers.size(), 720u);
  EXPECT_EQ(fingers[1]["age"], -1);
  EXPECT_EQ(fingers[2]["set"], true);
  EXPECT_EQ(fingers[2]["screenPosition"], json::array({1040, 700}));
  EXPECT_EQ(fingers[299]["set"], true);
  EXPECT_EQ(fingers[300].value("set", false), false);  // lifted in this frame
  EXPECT_EQ(fingers[300]["lastSet"], true);
  EXPECT_EQ(fingers[301]["age"], -1);
  EXPECT_EQ(fingers[330]["set"], true);
  EXPECT_EQ(fingers[330].value("lastSet", false), false);  // down again

  auto replayed = play("Level1", 720, {"--replay-fingers", dir.file("level1.json"), "--dump-scene", dir.file("replayed.json")});
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_EQ(winOf(replayed.out, "Level1"), win) << replayed.out;
  EXPECT_EQ(body(dir.file("replayed.json")), body(dir.file("recorded.json")));
}

TEST_F(FingerReplay, EveryCheckedInRecordingWinsItsLevel) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(kRecordings))
    if (e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 3u) << kRecordings;
  for (const auto& file : files) {
    const std::string level = file.stem().string();  // "Level3.json" replays Level3
    SCOPED_TRACE(level);
    const size_t frames = json::parse(readText(file.string()))["fields"]["_recordedFingers"].size();
    auto r = play(level, int(frames), {"--replay-fingers", file.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(winOf(r.out, level), "") << r.out;
  }
}

TEST_F(FingerReplay, ARecordingThatDoesNotReadIsRefusedBeforeTheRun) {
  const std::pair<const char*, const char*> cases[] = {
      {"{\"type\": \"Data_FingerRecord\", \"fields\": {\"_recordedFingers\": [{\"age\": -1},", "not valid JSON"},
      {"{\"type\": \"Material\", \"fields\": {}}", "not a finger record"},
      {"{\"type\": \"Data_FingerRecord\", \"fields\": {\"_recordedFingers\": [{\"age\": \"old\"}]}}", "_recordedFingers[0].age"},
  };
  for (const auto& [text, reason] : cases) {
    SCOPED_TRACE(text);
    writeText(dir.file("bad.json"), text);
    auto r = play("Level1", 10, {"--replay-fingers", dir.file("bad.json")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("the finger record " + dir.file("bad.json") + " is refused"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(reason), std::string::npos) << r.err;
  }
  auto missing = play("Level1", 10, {"--replay-fingers", dir.file("none.json")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("no such file"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace qv::testing
