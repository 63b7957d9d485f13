// How a level answers the hammer, played by the built `qorva` program: the camera's shake on
// hard blows only, the after-images of a fast swing only, the checkpoint flag's colour, the win
// title's glow.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "tests/apps/qorva/RunProgram.h"
#include "tests/game/DumpPath.h"

namespace qv::testing {
namespace {

using nlohmann::json;

std::string at(int frame, const std::string& rest) { return "{\"frame\": " + std::to_string(frame) + ", " + rest + "}\n"; }
std::string stick(int frame, double angle) {
  return at(frame, "\"event\": \"joystick\", \"object\": \"Player/Canvas/Joystick\", \"x\": " + std::to_string(std::cos(angle)) +
                       ", \"y\": " + std::to_string(std::sin(angle)));
}

class HammerFeel : public ::testing::Test {
 protected:
  TempFolder dir;
  json dump;

  void play(int frames, const std::string& script, const std::string& scene = "Level1") {
    writeText(dir.file("in.jsonl"), script);
    auto r = runQorvaProgram({"play", QORVA_ASSETS, "--scene", scene, "--headless", "--frames", std::to_string(frames),
                              "--prefs", dir.file("p.db"), "--input", dir.file("in.jsonl"), "--dump-scene",
                              dir.file("scene.json")});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    dump = json::parse(readText(dir.file("scene.json")));
  }

  json component(const std::string& path, const std::string& type) const {
    if (const json* o = objectInDump(dump, path))
      for (const json& c : (*o)["components"])
        if (c["type"] == type) return c;
    return json();
  }
  int hapticsOf(const std::string& kind) const {
    int n = 0;
    for (const json& h : dump["haptics"]) n += h["kind"] == kind;
    return n;
  }
  // The after-images stand at the top of the scene, copies of the hammer's head; the hidden ones
  // are kept by the trail for later after-images.
  int ghosts() const {
    int n = 0;
    for (const json& s : dump["scenes"])
      if (s["active"].get<bool>())
        for (const json& o : s["objects"]) n += o["name"] == "Head" && o["activeSelf"].get<bool>();
    return n;
  }
};

// The stick circled clockwise (one turn in 1.2 s), swung straight down once, or turned from up
// to down in four seconds. Only the circle's blow is hard enough to shake the camera (its shake
// still running when the run ends); the swing down strikes lightly; the slow turn barely touches.
// The two fast swings leave after-images, the slow turn none.
TEST_F(HammerFeel, OnlyHardBlowsShakeTheCameraAndOnlyFastSwingsLeaveATrail) {
  std::string circle, down = stick(30, -1.5707963), slow;
  for (int frame = 1; frame < 420; frame += 3) circle += stick(frame, -6.2831853 * (frame / 60.0) / 1.2);
  for (int frame = 30; frame < 270; frame += 6) slow += stick(frame, 1.5707963 - 3.1415927 * (frame - 30) / 240);
  struct Case {
    const char* name;
    const std::string& script;
    int frames;
    bool hard, felt, trail, ghostsNow;
  } cases[] = {
      {"circle", circle, 170, true, true, true, false},
      {"down, mid-swing", down, 42, false, false, true, true},
      {"down, struck", down, 60, false, true, true, false},
      {"slow", slow, 300, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play(c.frames, c.script);
    const json feedback = component("Player/Hammer", "Behaviour_VLM_HitFeedback")["state"];
    EXPECT_EQ(feedback["hardHits"].get<int>() > 0, c.hard) << feedback;
    EXPECT_EQ(hapticsOf("MediumImpact") > 0, c.hard) << dump["haptics"];
    EXPECT_EQ(hapticsOf("LightImpact") > 0, c.felt) << dump["haptics"];
    EXPECT_EQ(component("Game/CameraRig", "CameraNoise")["fields"]["amplitudeGain"], c.hard ? 1 : 0);
    const json trail = component("Player/Hammer", "Behaviour_VLM_SwingTrail")["state"];
    EXPECT_EQ(trail["trailStarts"].get<int>() > 0, c.trail) << trail;
    EXPECT_EQ(ghosts() > 0, c.ghostsNow);
  }
}

// Level 1 in touch mode, a finger held right: the flag is cyan until the player reaches the
// checkpoint, then it flashes white and turns green; the won level's title glows.
TEST_F(HammerFeel, TheCheckpointFlagChangesColourWhenReachedAndTheWinTitleGlows) {
  const std::string script = at(0, "\"event\": \"call\", \"object\": \"Player\", \"op\": \"SetActive\", \"arg\": false") +
                             at(0, "\"event\": \"call\", \"object\": \"PlayerTouch\", \"op\": \"SetActive\", \"arg\": true") +
                             at(2, "\"event\": \"finger_down\", \"id\": 0, \"x\": 1040, \"y\": 700");
  play(360, script);
  EXPECT_EQ(component("Game/Hud/WinPanel/Title", "UiText")["fields"]["color"], json::parse("[1, 1, 1, 1]"));
  json tween = component("Course/CheckPoint/Flag", "Behaviour_MaterialColorTween")["fields"];
  EXPECT_EQ(tween["_currentColorID"], 0) << tween;

  play(500, script);
  tween = component("Course/CheckPoint/Flag", "Behaviour_MaterialColorTween")["fields"];
  EXPECT_EQ(tween["_currentColorID"], 2) << tween;
  EXPECT_EQ(tween["_currentColor"], json::parse("[0.35, 0.9, 0.3, 1.0]"));

  // On to the win (15.5 s): half a second after the panel came up, its title has faded from gold
  // through orange and is on its way to white.
  play(1000, script);
  const json glow = component("Game/Hud/WinPanel/Title", "Behaviour_TextColorRandomizer")["fields"];
  const json shownColor = component("Game/Hud/WinPanel/Title", "UiText")["fields"]["color"];
  EXPECT_EQ(shownColor, glow["currentColor"]);
  EXPECT_EQ(glow["currentColorID"], 1);
  EXPECT_NE(shownColor, json::parse("[1, 1, 1, 1]"));
}

}  // namespace
}  // namespace qv::testing
