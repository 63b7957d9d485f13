#pragma once
// A throw-away project folder whose templates and data assets a test writes
// and then loads through a scene manager, as the game loads them.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/scenes/SceneApi.h"

namespace qv::testing {

class ProjectFolder {
 public:
  ProjectFolder(Runtime& rt, Registry& registry, const std::string& name) {
    // One folder per test and process: ctest runs the tests of a fixture side by side.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("qorva_" + name + "_" + (info ? info->name() : "") + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    write("project.json", R"({"applicationId": "com.qorva.components", "scenes": []})");
    rt_ = &rt;
    registry_ = &registry;
  }
  ~ProjectFolder() {
    scenes.reset();
    std::filesystem::remove_all(dir);
  }
  void write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories((dir / path).parent_path());
    std::ofstream(dir / path) << text;
  }
  SceneManager& manager() {
    if (!scenes) scenes = openScenes(*rt_, ProjectFiles::open(dir.string()), *registry_);
    return *scenes;
  }
  std::shared_ptr<ObjectTemplate> templ(const std::string& path) { return manager().objectTemplate(path); }
  template <class T>
  std::shared_ptr<T> data(const std::string& path) {
    return std::static_pointer_cast<T>(manager().dataAsset(path, std::type_index(typeid(T))));
  }

  std::filesystem::path dir;
  OpenScenes scenes;

 private:
  Runtime* rt_ = nullptr;
  Registry* registry_ = nullptr;
};

}  // namespace qv::testing
