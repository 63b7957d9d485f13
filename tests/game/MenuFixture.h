#pragma once
// The menu's runner tests: the built `qorva` program on the game's assets, a script of taps and
// calls, and the dumped scene and prefs store read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/apps/qorva/RunProgram.h"
#include "tests/game/DumpPath.h"

namespace qv::testing {

using nlohmann::json;

inline std::string at(int frame, const std::string& rest) { return "{\"frame\": " + std::to_string(frame) + ", " + rest + "}\n"; }
// A finger down and up on a point of the 1080 x 1920 screen (y up from the bottom).
inline std::string tap(int frame, int x, int y) {
  return at(frame, "\"event\": \"finger_down\", \"id\": 0, \"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y)) +
         at(frame + 1, "\"event\": \"finger_up\", \"id\": 0");
}
inline std::string click(int frame, const std::string& object) {
  return at(frame, "\"event\": \"call\", \"object\": \"" + object + "\", \"op\": \"click\"");
}

// Where the settings panel's controls are on the screen.
inline const std::string kOpenSettings = tap(5, 890, 1805);
constexpr int kToggleX = 820, kSoundY = 1320, kMusicY = 1170, kVibrationY = 1020;
constexpr int kTouchX = 725, kControlsY = 740;
constexpr int kCodeX = 540, kCodeY = 570, kCloseY = 420;

class Menu : public ::testing::Test {
 protected:
  TempFolder dir;
  json scene, prefs;
  std::string out, project = QORVA_ASSETS;

  void play(int frames, const std::string& script, std::vector<std::string> extra = {}) {
    writeText(dir.file("in.jsonl"), script);
    std::vector<std::string> args = {"play", project, "--headless", "--frames", std::to_string(frames), "--prefs",
                                     dir.file("p.db"), "--input", dir.file("in.jsonl"), "--dump-scene",
                                     dir.file("scene.json"), "--dump-prefs", dir.file("prefs.json"), "--log",
                                     dir.file("log.jsonl")};
    // No test reaches out to the internet: the promotion and the connection probe fail at once.
    if (std::find(extra.begin(), extra.end(), "--network") == extra.end()) extra.insert(extra.end(), {"--network", "off"});
    args.insert(args.end(), extra.begin(), extra.end());
    auto r = runQorvaProgram(args);
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    out = r.out;
    scene = json::parse(readText(dir.file("scene.json")));
    prefs = json::parse(readText(dir.file("prefs.json")));
  }

  // The game's assets with the secret code "menu-test", for the runs that type it.
  void useProjectWithKnownCode() {
    namespace fs = std::filesystem;
    fs::copy(QORVA_ASSETS, dir.path() / "game", fs::copy_options::recursive);
    std::string p = readText(dir.file("game/project.json"));
    size_t key = p.find("\"secretCodeDigest\": \"");
    ASSERT_NE(key, std::string::npos);
    p.replace(key + 21, 64, "3d65a95bc4d84038bc5db5af3a2d3988597a68f13c920e71993bbb9dfd213c3f");
    writeText(dir.file("game/project.json"), p);
    project = dir.file("game");
  }

  const json* object(const std::string& path) const { return objectInDump(scene, path, false); }
  bool active(const std::string& path) const {
    const json* o = object(path);
    return o && (*o)["activeInHierarchy"].get<bool>();
  }
  const json* component(const std::string& path, const std::string& type) const {
    const json* o = object(path);
    if (o)
      for (const json& c : (*o)["components"])
        if (c["type"] == type) return &c;
    return nullptr;
  }
  json pref(const std::string& key) const { return prefs.contains(key) ? prefs[key]["value"] : json(); }
};

}  // namespace qv::testing
