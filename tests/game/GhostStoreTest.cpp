// The best-run file: what is written reads back, and every kind of file that is
// not this level's ghost at this step rate is refused with its reason.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "game/VLM_GhostStore.h"
#include "tests/apps/qorva/RunProgram.h"

namespace qv::testing {
namespace {

using nlohmann::json;

// Sends small made-up runs through the ghost store in a temporary folder and checks what comes
// back. Each sample run has lists of equal length whose positions and rotations change with every
// step, so a shifted or lost sample shows. Its physics step of 0.02 s has to match the one passed
// to loadGhost, or the file is refused. The tests tell three results of a load apart: a run, a
// missing file, and a refusal with its reason.
VLM_GhostRun sampleRun(int steps) {
  VLM_GhostRun run;
  run.level = "Level1";
  run.physicsStep = 0.02f;
  for (int i = 0; i < steps; ++i) {
    run.body.position.push_back({0.25f * float(i), 0.5f, 0});
    run.body.rotation.push_back(Quat::angleAxis(10.0f * float(i), {0, 0, 1}));
    run.body.scale.push_back(Vec3::one());
    run.hammer.position.push_back({0.25f * float(i), 1.0f, 0});
    run.hammer.rotation.push_back(Quat::angleAxis(-5.0f * float(i), {0, 0, 1}));
    run.hammer.scale.push_back({0.5f, 0.5f, 0.5f});
  }
  return run;
}

TEST(GhostStore, ASavedRunReadsBackSampleForSample) {
  TempFolder dir;
  const auto file = ghostFile(dir.path(), "Level1");
  EXPECT_EQ(file, dir.path() / "ghosts" / "Level1.json");
  const VLM_GhostRun run = sampleRun(40);
  saveGhost(file, run);  // creates ghosts/

  VLM_GhostLoad load = loadGhost(file, "Level1", 0.02f);
  ASSERT_TRUE(load.run) << load.refused;
  EXPECT_EQ(load.run->steps(), 40);
  // 40 steps of 0.02 s make 0.8 s.
  EXPECT_NEAR(load.run->seconds(), 0.8, 1e-6);
  // The first, a middle and the last sample reveal a list that is shifted or cut short. The
  // tolerances allow for numbers that lose a few digits in the file.
  for (int i : {0, 17, 39}) {
    EXPECT_NEAR(load.run->body.position[size_t(i)].x, run.body.position[size_t(i)].x, 1e-4);
    EXPECT_NEAR(load.run->hammer.rotation[size_t(i)].z, run.hammer.rotation[size_t(i)].z, 1e-5);
    EXPECT_NEAR(load.run->hammer.scale[size_t(i)].y, 0.5, 1e-6);
  }
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "ghosts"), {}), 1);
}

TEST(GhostStore, AWriteThatFailsLeavesTheOldBestAsItWas) {
  TempFolder dir;
  const auto file = ghostFile(dir.path(), "Level1");
  saveGhost(file, sampleRun(40));
  const std::string before = readText(file.string());
  // The temporary file cannot be made: a folder stands in its place.
  std::filesystem::path blocker = file;
  // This name must match the temporary name saveGhost builds from the process id. If the two
  // differ, the folder blocks nothing, the save succeeds and the expected exception never comes.
  blocker += ".tmp-" + std::to_string(::getpid());
  std::filesystem::create_directory(blocker);
  // The new run has 10 steps against the kept 40, so even a partial overwrite would change the
  // text compared below.
  EXPECT_THROW(saveGhost(file, sampleRun(10)), std::runtime_error);
  EXPECT_EQ(readText(file.string()), before);
  ASSERT_TRUE(loadGhost(file, "Level1", 0.02f).run);
}

TEST(GhostStore, NoFileIsANeverWonLevelAndNotARefusal) {
  TempFolder dir;
  // Nothing has been saved here, so even the ghosts folder does not exist; that too has to count
  // as missing, with an empty reason.
  VLM_GhostLoad load = loadGhost(ghostFile(dir.path(), "Level2"), "Level2", 0.02f);
  EXPECT_TRUE(load.missing);
  EXPECT_FALSE(load.run);
  EXPECT_EQ(load.refused, "");
}

TEST(GhostStore, DamagedForeignAndMismatchedFilesAreRefusedWithTheirReason) {
  const std::string good = ghostJson(sampleRun(5));
  // Parses the good text anew for each edit, so every case differs from a valid file in its own
  // change only and the edits do not add up.
  auto edited = [&](const std::function<void(json&)>& edit) {
    json j = json::parse(good);
    edit(j);
    return j.dump();
  };
  // `what` labels the case in a failure message; `reason` is a fragment that must occur in the
  // refusal, not its full text.
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  };
  // The reasons pin down where the fault lies, with indices counted from 0. Erasing one of the 5
  // hammer scales, for example, must give "hammer.scale has 4 samples", and a two-number position
  // at index 2 must be reported as body.position[2].
  const Case cases[] = {
      {"cut off", good.substr(0, good.size() / 2), "not valid JSON"},
      {"empty", "", "not valid JSON"},
      {"another program's JSON", "{\"coins\": 3}", "no \"format\""},
      {"another format", edited([](json& j) { j["format"] = "replay"; }), "not a ghost file"},
      {"a later version", edited([](json& j) { j["version"] = 2; }), "version 2"},
      {"another level's ghost", edited([](json& j) { j["level"] = "Level2"; }), "the ghost of \"Level2\""},
      {"another step rate", edited([](json& j) { j["physicsStep"] = 0.01; }), "physics step"},
      {"fewer samples than steps", edited([](json& j) { j["hammer"]["scale"].erase(0); }), "hammer.scale has 4 samples"},
      {"no steps", edited([](json& j) { j["steps"] = 0; }), "\"steps\""},
      {"a sample that is not a vector", edited([](json& j) { j["body"]["position"][2] = {1, 2}; }), "body.position[2]"},
      {"a word for a number", edited([](json& j) { j["body"]["scale"][1][0] = "one"; }), "not a finite number"},
      {"a rotation of zero length", edited([](json& j) { j["hammer"]["rotation"][3] = {0, 0, 0, 0}; }), "unit length"},
      {"no hammer", edited([](json& j) { j.erase("hammer"); }), "no \"hammer\""},
  };
  TempFolder dir;
  const auto file = ghostFile(dir.path(), "Level1");
  // The files are written directly and not through saveGhost, so the test has to create the folder
  // itself.
  std::filesystem::create_directories(file.parent_path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeText(file.string(), c.text);
    VLM_GhostLoad load = loadGhost(file, "Level1", 0.02f);
    EXPECT_FALSE(load.run);
    // A file that exists but cannot be used must not pass for a level that was never won.
    EXPECT_FALSE(load.missing);
    EXPECT_NE(load.refused.find(c.reason), std::string::npos) << load.refused;
  }
}

// The level name becomes part of the file's path, so a separator or a leading ".." could lead out
// of the ghosts folder: "../prefs" would name a file beside it.
TEST(GhostStore, OnlyPlainLevelNamesNameAFile) {
  for (const char* ok : {"Level1", "HammerTest", "bonus_level-2"}) EXPECT_TRUE(isGhostLevelName(ok)) << ok;
  for (const char* bad : {"", "../prefs", "a/b", ".hidden", "Level 1"}) EXPECT_FALSE(isGhostLevelName(bad)) << bad;
}

}  // namespace
}  // namespace qv::testing
