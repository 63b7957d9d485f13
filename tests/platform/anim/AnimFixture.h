#pragma once
// A runtime with the animation types registered and a throwaway project
// folder whose one scene the test writes.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/anim/RegisterAnim.h"
#include "platform/scenes/SceneApi.h"
#include "platform/schema/Schema.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {

class AnimFixture : public TestRuntime {
 protected:
  AnimFixture() {
    registerAnimComponents(registry);
    folder = std::filesystem::temp_directory_path() /
             ("qorva-anim-" + std::to_string(::getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder / "scenes");
    std::ofstream(folder / "project.json") << R"({"scenes": ["Level"]})";
  }
  ~AnimFixture() override {
    manager.reset();
    std::filesystem::remove_all(folder);
  }
  void load(const std::string& scene) {
    std::ofstream(folder / "scenes/Level.json") << scene;
    manager = openScenes(*rt, ProjectFiles::open(folder.string()), registry);
    manager->load("Level");
  }
  // Whether an entry of that level contains the text.
  bool logged(LogLevel level, std::string_view text) const {
    for (const auto& e : log.entries())
      if (e.level == level && e.text.find(text) != std::string::npos) return true;
    return false;
  }
  template <class T>
  T& component(const char* path) {
    return *rt->findObject(path)->getComponent<T>();
  }

  Registry registry;
  std::filesystem::path folder;
  OpenScenes manager;
};

}  // namespace qv::testing
