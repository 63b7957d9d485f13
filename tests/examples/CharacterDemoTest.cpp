// The character demo played by the built `qorva` program with its own input
// scripts: characters walk on the joysticks in their three ways (the free
// joystick's one walking on after the finger lifts) and a guide finds its way, the runner slides and
// jumps leaving after-images, and the faces change while the camera zooms and pans.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

#include "tests/apps/qorva/RunProgram.h"

namespace qv::testing {
namespace {

using nlohmann::json;

const std::string kProject = std::string(QORVA_EXAMPLES) + "/character";

class CharacterDemo : public ::testing::Test {
 protected:
  TempFolder dir;
  json dump;

  void play(const std::string& scene, int frames, const std::string& script) {
    ProgramResult r = runQorvaProgram({"play", kProject, "--scene", scene, "--headless", "--frames", std::to_string(frames),
                                       "--input", kProject + "/scripts/" + script, "--prefs", dir.file("prefs.db"),
                                       "--dump-scene", dir.file("scene.json"), "--log", dir.file("log.jsonl")});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // Nothing in a clean run of the demo logs an error.
    EXPECT_EQ(readText(dir.file("log.jsonl")).find("\"level\": \"error\""), std::string::npos) << readText(dir.file("log.jsonl"));
    dump = json::parse(readText(dir.file("scene.json")))["scenes"][0]["objects"];
  }

  // The object at "A/B/C" in the dump.
  const json& at(const std::string& path) const {
    const json* list = &dump;
    const json* found = nullptr;
    size_t start = 0;
    while (start <= path.size()) {
      size_t slash = path.find('/', start);
      if (slash == std::string::npos) slash = path.size();
      const std::string name = path.substr(start, slash - start);
      found = nullptr;
      for (const json& o : *list)
        if (o["name"] == name) found = &o;
      if (!found) throw std::runtime_error("no object " + path);
      list = &(*found)["children"];
      start = slash + 1;
    }
    return *found;
  }
  const json& component(const std::string& path, const std::string& type) const {
    for (const json& c : at(path)["components"])
      if (c["type"] == type) return c;
    throw std::runtime_error("no " + type + " on " + path);
  }
  float world(const std::string& path, int axis) const { return at(path)["world"]["position"][axis].get<float>(); }
  int rootsNamed(const std::string& name) const {
    int n = 0;
    for (const json& o : dump) n += o["name"] == name;
    return n;
  }
};

TEST_F(CharacterDemo, TheProjectValidates) {
  ProgramResult r = runQorvaProgram({"validate", kProject});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
}

TEST_F(CharacterDemo, ThreeCharactersWalkOnTheJoysticksAndTheFreeOneKeepsGoing) {
  play("Walk", 100, "walk.jsonl");
  // The left stick (0.6, 0.8) held for 65 frames at 3 units a second: up the screen and to the right.
  for (const char* hero : {"Crowd/HeroA", "Crowd/HeroB"}) {
    EXPECT_NEAR(world(hero, 0) - (hero[10] == 'A' ? -3.0f : 0.0f), 0.6f * 3 * 65 / 60, 0.25f) << hero;
    EXPECT_NEAR(world(hero, 2), 0.8f * 3 * 65 / 60, 0.3f) << hero;
    EXPECT_NEAR(at(hero)["world"]["rotation"][1].get<float>(), 36.87f, 0.5f) << hero;  // the last facing stays
  }
  EXPECT_NEAR(world("Crowd/HeroA", 1), 1, 0.05f);  // standing on the floor under its own gravity
  // The free stick was let go at frame 30, and its character walked on to the end.
  EXPECT_LT(world("Crowd/HeroC", 0), 3 - 3 * 90 / 60.0f * 0.9f);
  EXPECT_EQ(component("Crowd/HeroC/Model", "ClipStateMachine")["state"]["state"], "Run");
  EXPECT_EQ(component("Crowd/HeroA/Model", "ClipStateMachine")["state"]["state"], "Idle");
  EXPECT_EQ(component("Crowd/HeroA/Model", "ClipPlayer")["state"]["playing"], "Idle");
  // The guide follows its path toward the flag and runs while it does.
  EXPECT_GT(world("Crowd/Guide", 0), -4 + 1.5f);
  EXPECT_EQ(component("Crowd/Guide/Model", "ClipStateMachine")["state"]["state"], "Run");
}

TEST_F(CharacterDemo, TheRunnerSlidesWithTheFingerAndJumpsWhenItLifts) {
  play("Jump", 70, "jump.jsonl");
  EXPECT_GT(world("Runner", 0), 1);      // slid right with the drag
  EXPECT_GT(world("Runner", 1), 1.5f);   // in the air
  EXPECT_GT(world("Runner", 2), 0.5f);   // on the way forward
  EXPECT_EQ(component("Runner/Model", "ClipStateMachine")["state"]["state"], "Air");
  EXPECT_GE(component("Arc", "PolylineRenderer")["fields"]["points"].size(), 20u);
  EXPECT_GE(rootsNamed("Model"), 2);  // after-images of the jump
}

TEST_F(CharacterDemo, FacesChangeBothWaysWhileTheCameraZoomsAndPans) {
  play("Camera", 150, "faces.jsonl");
  EXPECT_TRUE(at("Faces/Objects/Face/Angry")["activeSelf"].get<bool>());
  EXPECT_FALSE(at("Faces/Objects/Face/Happy")["activeSelf"].get<bool>());
  EXPECT_FALSE(at("Faces/Objects/Face/Default")["activeSelf"].get<bool>());
  EXPECT_EQ(component("Faces/Shapes", "Behaviour_ExpressionChanger")["fields"]["_activeExpression"], "Angry");
  const json& weights = component("Faces/Shapes/Face", "SkinnedMesh")["fields"]["weights"];
  EXPECT_NEAR(weights[1].get<float>(), 100, 0.01);  // the frown faded in
  EXPECT_NEAR(weights[0].get<float>(), 0, 0.01);    // the smile faded out
  EXPECT_LT(component("Rig", "VirtualCamera")["fields"]["fieldOfView"].get<float>(), 40);  // spread to zoom in
  EXPECT_GT(std::fabs(world("Main Camera", 0)), 0.2f);  // panned
}

}  // namespace
}  // namespace qv::testing
