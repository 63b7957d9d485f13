// The application's pause and focus sent by an input script to the built
// program: while the application is paused or unfocused the moving platform
// and the body on it stand still, so a run that spent half its frames paused
// ends where a run of the other half ends.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/apps/qorva/RunProgram.h"

namespace qv::testing {
namespace {

using nlohmann::json;

const std::string kProject = QORVA_FIXTURES "/levelswitch";

json worldOf(const json& objects, const std::string& name) {
  for (const auto& o : objects) {
    if (o["name"] == name) return o["world"]["position"];
    if (json found = worldOf(o["children"], name); !found.is_null()) return found;
  }
  return nullptr;
}

TEST(AppPauseRunner, ThePlatformAndTheBodyStandStillWhileTheApplicationIsPausedOrUnfocused) {
  TempFolder dir;
  auto play = [&](const std::string& frames, const std::string& script, const std::string& dump) {
    std::vector<std::string> args{"play", kProject, "--headless", "--frames", frames, "--prefs", dir.file(dump + ".db"),
                                  "--dump-scene", dir.file(dump + ".json")};
    if (!script.empty()) {
      writeText(dir.file(dump + ".jsonl"), script);
      args.push_back("--input");
      args.push_back(dir.file(dump + ".jsonl"));
    }
    return runQorvaProgram(args);
  };
  auto straight = play("60", "", "straight");
  auto held = play("120",
                   "{\"frame\": 20, \"event\": \"pause\", \"value\": true}\n"
                   "{\"frame\": 50, \"event\": \"pause\", \"value\": false}\n"
                   "{\"frame\": 70, \"event\": \"focus\", \"value\": false}\n"
                   "{\"frame\": 100, \"event\": \"focus\", \"value\": true}\n",
                   "held");
  ASSERT_EQ(straight.status, 0) << straight.err;
  ASSERT_EQ(held.status, 0) << held.err;
  EXPECT_NE(straight.out.find("frames: 60, game seconds: 1.00\n"), std::string::npos) << straight.out;
  EXPECT_NE(held.out.find("frames: 120, game seconds: 1.00\n"), std::string::npos) << held.out;

  json a = json::parse(readText(dir.file("straight.json")))["scenes"][0]["objects"];
  json b = json::parse(readText(dir.file("held.json")))["scenes"][0]["objects"];
  EXPECT_GT(worldOf(a, "Platform")[0].get<double>(), 0.5) << "the platform moved";
  for (const char* name : {"Platform", "Body"}) EXPECT_EQ(worldOf(a, name), worldOf(b, name)) << name;
}

}  // namespace
}  // namespace qv::testing
