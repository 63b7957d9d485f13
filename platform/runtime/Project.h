#pragma once
// Settings of a project that the runtime needs: scenes in build order, layer
// and tag names, the physics step, the screen. Read from project.json by the
// scenes module; defaults suit tests.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Math.h"

namespace qv {

// The bounds project.json is held to: a smaller step could not keep up with a frame, and a
// screen or density beyond these is a typing mistake that no framebuffer could be made for.
inline constexpr float kMinPhysicsStep = 0.0001f;
inline constexpr int kMaxScreenPixels = 8192;
inline constexpr float kMaxDpi = 10000;

struct Screen {
  int width = 1080;
  int height = 1920;
  Rect safeArea{0, 0, 1080, 1920};
  float dpi = 420;
};

struct ProjectSettings {
  std::string appId = "com.qorva.game";
  std::string version = "0.1.0";
  std::string root;                      // folder of project.json; "" in tests
  std::vector<std::string> buildScenes;  // scene names in build index order
  std::array<std::string, 32> layers{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
  std::vector<std::string> tags{"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
  std::array<uint32_t, 32> collisionMasks = allCollide();
  float physicsStep = 0.02f;
  Vec3 gravity{0, -9.81f, 0};
  int physicsThreads = 0;  // threads of a large physics step, the main one included; 0: automatic
  Screen screen;
  std::map<std::string, std::string> settings;  // free-form settings the framework reads

  int layerIndex(std::string_view name) const;  // -1 when unknown
  bool hasTag(std::string_view tag) const;
  int buildIndexOf(std::string_view sceneName) const;  // -1 when not in the build list

  static std::array<uint32_t, 32> allCollide() {
    std::array<uint32_t, 32> m{};
    m.fill(0xffffffffu);
    return m;
  }
};

}  // namespace qv
