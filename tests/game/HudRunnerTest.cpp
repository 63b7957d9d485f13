// The level's HUD and controls as a player meets them, played by the built
// `qorva` program: the pause panel, the win panel's offer, the toasts, the
// floating joystick, the keys and the first level's hint.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "tests/apps/qorva/RunProgram.h"
#include "tests/game/DumpPath.h"

namespace qv::testing {
namespace {

using nlohmann::json;

class Hud : public ::testing::Test {
 protected:
  TempFolder dir;
  json scene;
  std::string out;

  // Plays `level` for `frames` frames with the script lines; `touch` picks the touch rig.
  void play(const std::string& level, int frames, const std::string& script, bool touch = false) {
    if (touch) {
      auto set = runQorvaProgram({"prefs", "set", "hammerControl", "string", "Touch", "--prefs", dir.file("p.db")});
      ASSERT_EQ(set.status, 0) << set.err;
    }
    writeText(dir.file("in.jsonl"), script);
    auto r = runQorvaProgram({"play", QORVA_ASSETS, "--scene", level, "--headless", "--frames", std::to_string(frames),
                              "--prefs", dir.file("p.db"), "--input", dir.file("in.jsonl"), "--dump-scene",
                              dir.file("scene.json")});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    out = r.out;
    scene = json::parse(readText(dir.file("scene.json")));
  }

  const json* object(const std::string& path) const { return objectInDump(scene, path); }

  bool active(const std::string& path) const {
    const json* o = object(path);
    return o && (*o)["activeInHierarchy"].get<bool>();
  }

  json field(const std::string& path, const std::string& type, const std::string& name) const {
    const json* o = object(path);
    if (!o) return nullptr;
    for (const json& c : (*o)["components"])
      if (c["type"] == type) return c["fields"].value(name, json());
    return nullptr;
  }
};

std::string at(int frame, const std::string& rest) { return "{\"frame\": " + std::to_string(frame) + ", " + rest + "}\n"; }

TEST_F(Hud, TheAppsPauseStopsTheLevelUnderThePanelUntilResume) {
  play("Level1", 300,
       at(2, "\"event\": \"finger_down\", \"id\": 0, \"x\": 1040, \"y\": 700") +
           at(60, "\"event\": \"pause\", \"value\": true") + at(70, "\"event\": \"pause\", \"value\": false"),
       true);
  EXPECT_TRUE(active("Game/Hud/PausePanel"));
  EXPECT_EQ(field("Game/GameManager", "GameManager", "gameState"), "Pause");
  EXPECT_NE(out.find("game seconds: 1.00"), std::string::npos) << out;  // time stood still from frame 60

  play("Level1", 200,
       at(60, "\"event\": \"focus\", \"value\": false") + at(99, "\"event\": \"focus\", \"value\": true") +
           at(100, "\"event\": \"call\", \"object\": \"Game/Hud/PausePanel/Resume\", \"op\": \"click\""));
  EXPECT_FALSE(active("Game/Hud/PausePanel"));
  EXPECT_EQ(field("Game/GameManager", "GameManager", "gameState"), "Play");
  EXPECT_NE(out.find("game seconds: 2.67"), std::string::npos) << out;  // 40 frames paused
}

TEST_F(Hud, TheBonusIsOfferedOnlyWithCoinsToDouble) {
  play("Level1", 60, at(10, "\"event\": \"call\", \"object\": \"Game/GameManager\", \"op\": \"WinGame\""));
  EXPECT_TRUE(active("Game/Hud/WinPanel"));
  EXPECT_FALSE(active("Game/Hud/WinPanel/Bonus"));
  EXPECT_TRUE(active("Game/Hud/WinPanel/Next"));

  play("Level1", 1000, readText(std::string(QORVA_ASSETS) + "/scripts/level1_win.jsonl"));
  EXPECT_TRUE(active("Game/Hud/WinPanel/Bonus"));
  EXPECT_EQ(field("Game/Hud/WinPanel/Bonus/Amount", "UiText", "text"), "+3");
  // The checkpoint on the step greeted the player on the way.
  EXPECT_EQ(field("Game/Hud/Safe/Toast/Text", "UiText", "text"), "Checkpoint!");
}

// Joystick rig: the stick's base appears under the thumb and hides when it is
// lifted; after the win a tap on Next reaches the button, not the stick.
TEST_F(Hud, TheFloatingJoystickAppearsUnderTheThumbAndLetsThePanelsButtonsThrough) {
  play("Level1", 40, at(20, "\"event\": \"finger_down\", \"id\": 0, \"x\": 300, \"y\": 500"));
  ASSERT_TRUE(active("Player/Canvas/Joystick/Background"));
  json pos = field("Player/Canvas/Joystick/Background", "UiRect", "anchoredPosition");
  EXPECT_NEAR(pos[0].get<double>(), 300 - 540, 1) << pos;
  EXPECT_NEAR(pos[1].get<double>(), 500, 1) << pos;

  play("Level1", 40,
       at(20, "\"event\": \"finger_down\", \"id\": 0, \"x\": 300, \"y\": 500") + at(30, "\"event\": \"finger_up\", \"id\": 0"));
  EXPECT_FALSE(active("Player/Canvas/Joystick/Background"));

  play("Level1", 120,
       at(10, "\"event\": \"call\", \"object\": \"Game/GameManager\", \"op\": \"WinGame\"") +
           at(80, "\"event\": \"finger_down\", \"id\": 0, \"x\": 540, \"y\": 740") + at(84, "\"event\": \"finger_up\", \"id\": 0"));
  EXPECT_NE(out.find("played: Level1 (Win at "), std::string::npos) << out;
  EXPECT_NE(out.find("), Level2\n"), std::string::npos) << out;
}

TEST_F(Hud, TheRightArrowRollsThePlayerInEitherRig) {
  for (bool touch : {true, false}) {
    SCOPED_TRACE(touch ? "touch" : "joystick");
    play("Level1", 360, at(2, "\"event\": \"key_down\", \"key\": \"Right\""), touch);
    const json* body = object(touch ? "PlayerTouch/Body" : "Player/Body");
    ASSERT_TRUE(body);
    if (touch) EXPECT_GT((*body)["world"]["position"][0].get<double>(), 2) << *body;
    // Held right the stick points the hammer right and leaves the player where it was.
    else EXPECT_NEAR((*body)["world"]["position"][0].get<double>(), 0, 0.5) << *body;
  }
}

TEST_F(Hud, TheFirstLevelsHintShowsUntilThePlayerMovesAndAgainWhenIdle) {
  play("Level1", 30, "", true);
  EXPECT_TRUE(active("Hint/Panel"));
  // The words are those of the rig in use: there is no stick to drag in touch mode.
  EXPECT_TRUE(active("Hint/Panel/Text/TouchLabel"));
  EXPECT_FALSE(active("Hint/Panel/Text/StickLabel"));
  ASSERT_EQ(runQorvaProgram({"prefs", "set", "hammerControl", "string", "Joystick", "--prefs", dir.file("p.db")}).status, 0);
  play("Level1", 30, "");
  EXPECT_TRUE(active("Hint/Panel/Text/StickLabel"));
  EXPECT_FALSE(active("Hint/Panel/Text/TouchLabel"));
  play("Level1", 200, at(2, "\"event\": \"finger_down\", \"id\": 0, \"x\": 1040, \"y\": 700"), true);
  EXPECT_FALSE(active("Hint/Panel"));
  play("Level1", 600,
       at(2, "\"event\": \"finger_down\", \"id\": 0, \"x\": 1040, \"y\": 700") + at(90, "\"event\": \"finger_up\", \"id\": 0"),
       true);
  EXPECT_TRUE(active("Hint/Panel"));  // four seconds after the finger was lifted
}

// A finger still held when the level is won lets go of the hammer: it stops spinning under the panel.
TEST_F(Hud, TheWinLetsGoOfAFingerStillHeld) {
  play("Level1", 1000, at(2, "\"event\": \"finger_down\", \"id\": 0, \"x\": 1040, \"y\": 700"), true);
  EXPECT_NE(out.find("Level1 (Win at "), std::string::npos) << out;
  EXPECT_EQ(field("PlayerTouch/Hammer", "Behaviour_VLM_HammerRotation", "_autoRotationDirection"), 0);
}

// A finger held on a button darkens and shrinks it until the finger lets go.
TEST_F(Hud, AButtonShowsItIsPressedWhileTheFingerHoldsIt) {
  play("Menu", 10, at(5, "\"event\": \"finger_down\", \"id\": 0, \"x\": 540, \"y\": 860"));
  json color = field("Canvas/PlayButton", "UiImage", "color");
  ASSERT_TRUE(color.is_array()) << color;
  EXPECT_NEAR(color[1].get<double>(), 0.55 * 0.75, 1e-3) << color;
  EXPECT_NEAR((*object("Canvas/PlayButton"))["local"]["scale"][0].get<double>(), 0.95, 1e-3);

  play("Menu", 12, at(5, "\"event\": \"finger_down\", \"id\": 0, \"x\": 100, \"y\": 100") +
                       at(8, "\"event\": \"finger_up\", \"id\": 0"));
  EXPECT_NEAR(field("Canvas/PlayButton", "UiImage", "color")[1].get<double>(), 0.55, 1e-3);
}

// The stick circled at full deflection: the blows are felt by their strength,
// light ones and hard ones, and the camera's shake has died down afterwards.
TEST_F(Hud, HammerBlowsVibrateByTheirStrengthAndHardOnesShakeTheCamera) {
  std::string circle;
  for (int frame = 1; frame < 420; frame += 3) {
    double a = -6.2831853 * (frame / 60.0) / 1.2;
    circle += at(frame, "\"event\": \"joystick\", \"object\": \"Player/Canvas/Joystick\", \"x\": " +
                            std::to_string(std::cos(a)) + ", \"y\": " + std::to_string(std::sin(a)));
  }
  play("Level1", 480, circle);
  int light = 0, hard = 0;
  for (const json& h : scene["haptics"]) {
    light += h["kind"] == "LightImpact";
    hard += h["kind"] == "MediumImpact";
  }
  EXPECT_GE(light, 1) << scene["haptics"];
  EXPECT_GE(hard, 1) << scene["haptics"];
  EXPECT_EQ(field("Game/CameraRig", "CameraNoise", "amplitudeGain"), 0);
}

}  // namespace
}  // namespace qv::testing
