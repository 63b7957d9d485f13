// A level left by its Next or Restart button, played by the built program on
// tests/fixtures/levelswitch: the new level's game manager holds the new
// level's player body, the camera follows it, and the moving platform carries
// it without a complaint in the log. The old level's objects are gone before
// the new ones wake, so their last hooks cannot undo what the new ones set up.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "tests/apps/qorva/RunProgram.h"

namespace qv::testing {
namespace {

using nlohmann::json;

const std::string kProject = QORVA_FIXTURES "/levelswitch";

const json* findObject(const json& objects, const std::string& name) {
  for (const auto& o : objects) {
    if (o["name"] == name) return &o;
    if (const json* found = findObject(o["children"], name)) return found;
  }
  return nullptr;
}

double distance(const json& a, const json& b) {
  double sum = 0;
  for (int i = 0; i < 3; ++i) sum += std::pow(a[i].get<double>() - b[i].get<double>(), 2);
  return std::sqrt(sum);
}

TEST(SceneSwitchRunner, AfterNextAndRestartTheNewLevelsBodyIsThePlayerAndTheCameraFollowsIt) {
  struct Case {
    const char* name;
    std::string script;
    const char* played;
  };
  const std::string next = "{\"frame\": 30, \"event\": \"call\", \"object\": \"Hud/Next\", \"op\": \"click\"}\n";
  const std::string restart = "{\"frame\": 80, \"event\": \"call\", \"object\": \"Hud/Restart\", \"op\": \"click\"}\n";
  const std::vector<Case> cases = {
      {"next", next, "played: LevelA, LevelB\n"},
      {"next then restart", next + restart, "played: LevelA, LevelB, LevelB\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    writeText(dir.file("input.jsonl"), c.script);
    auto r = runQorvaProgram({"play", kProject, "--headless", "--frames", "140", "--prefs", dir.file("prefs.db"), "--input",
                              dir.file("input.jsonl"), "--dump-scene", dir.file("scene.json"), "--log", dir.file("log.jsonl")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(c.played), std::string::npos) << r.out;
    EXPECT_EQ(readText(dir.file("log.jsonl")).find("\"level\":\"error\""), std::string::npos) << readText(dir.file("log.jsonl"));

    json scenes = json::parse(readText(dir.file("scene.json")))["scenes"];
    const json* level = nullptr;
    for (const json& s : scenes)
      if (s["active"].get<bool>()) level = &s;
    ASSERT_TRUE(level);
    EXPECT_EQ((*level)["name"], "LevelB");
    const json& objects = (*level)["objects"];
    const json* manager = findObject(objects, "GameManager");
    const json* body = findObject(objects, "Body");
    const json* camera = findObject(objects, "Main Camera");
    const json* platform = findObject(objects, "Platform");
    ASSERT_TRUE(manager && body && camera && platform);

    // The platform carries the rig: it has taken the rig as its child.
    EXPECT_EQ((*manager)["components"][0]["fields"]["_playerTransform"], (json{{"ref", "Platform/Rig/Body"}}));
    const json& bodyAt = (*body)["world"]["position"];
    EXPECT_GT(bodyAt[0].get<double>(), 20.5) << "the body rode the platform from x = 20";
    json followed = {bodyAt[0].get<double>(), bodyAt[1].get<double>() + 2, bodyAt[2].get<double>() - 10};
    EXPECT_LT(distance((*camera)["world"]["position"], followed), 1e-3) << (*camera)["world"].dump();
  }
}

}  // namespace
}  // namespace qv::testing
