#pragma once
// The settings fixture on a project folder of its own: a project.json written by the test, the
// scenes it names, and the framework's resources (the debugger and secret-code templates) copied
// from assets/, loaded through a scene manager as the runner does.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

#include "core/GameManager.h"
#include "core/RegisterCore.h"
#include "platform/debug/RegisterDebug.h"
#include "platform/scenes/SceneApi.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/RegisterUi.h"
#include "platform/ui/UiText.h"
#include "settings/Manager_QorvaDebugger.h"
#include "settings/QorvaDebugger.h"
#include "tests/settings/SettingsFixture.h"

namespace qv::testing {

class DebuggerFixture : public SettingsFixture {
 protected:
  DebuggerFixture() {
    registerUiComponents(registry);
    registerDebugComponents(registry);
    registerCoreComponents(registry);
    folder = std::filesystem::temp_directory_path() /
             ("qorva-debugger-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "scenes");
    std::filesystem::copy(std::filesystem::path(QORVA_ASSETS) / "resources", folder / "resources",
                          std::filesystem::copy_options::recursive);
  }
  ~DebuggerFixture() override {
    manager.reset();
    std::filesystem::remove_all(folder);
  }

  // Writes the project (scene name -> file text) and opens it; `settings` is project.json's object.
  void open(const std::map<std::string, std::string>& scenes, const std::string& settings = "{}") {
    std::string list;
    for (auto& [name, text] : scenes) {
      list += (list.empty() ? "\"" : ", \"") + name + "\"";
      std::ofstream(folder / "scenes" / (name + ".json")) << text;
    }
    std::ofstream(folder / "project.json") << "{\"scenes\": [" << list << "], \"settings\": " << settings << "}";
    manager = openScenes(*rt, ProjectFiles::open(folder.string()), registry);
  }

  static constexpr const char* kEmptyScene = R"({"objects": []})";
  static constexpr const char* kGameScene = R"({"objects": [{"name": "GameManager", "components": [{"type": "GameManager"}]}]})";

  Manager_QorvaDebugger* panel() const { return Manager_QorvaDebugger::instance.get(); }
  int panels() const { return int(rt->findComponents<Manager_QorvaDebugger>(true).size()); }
  SceneObject* button(const std::string& name) const {
    return panel() ? panel()->object().findByPath("Panel/Buttons/" + name) : nullptr;
  }
  std::string sectionShown() const { return rt->findObject("QorvaDebugger/Panel/Section")->getComponent<UiText>()->text(); }

  std::filesystem::path folder;
  OpenScenes manager;
};

}  // namespace qv::testing
