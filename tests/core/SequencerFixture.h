#pragma once
// A core fixture with a small project on disk (a start scene, three sequences
// of two scenes and a menu) open in a scene manager. Its asynchronous loads end
// in the frame that asked for them, so no test depends on the worker's timing.
#include <filesystem>
#include <fstream>

#include "core/Manager_Scene.h"
#include "platform/scenes/SceneApi.h"
#include "tests/core/CoreFixture.h"

namespace qv::testing {

class SequencerFixture : public CoreFixture {
 protected:
  SequencerFixture() {
    namespace fs = std::filesystem;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = fs::temp_directory_path() / ("qorva_seq_" + std::string(info->test_suite_name()) + "_" + info->name());
    fs::remove_all(folder);
    fs::create_directories(folder / "scenes");
    std::ofstream(folder / "project.json") << R"({"applicationId": "com.qorva.seq", "version": "1.0",
      "scenes": ["Start", "A0", "A1", "B0", "B1", "C0", "C1", "Menu"]})";
    for (const char* name : {"Start", "A0", "A1", "B0", "B1", "C0", "C1", "Menu"})
      std::ofstream(folder / "scenes" / (std::string(name) + ".json")) << R"({"objects": []})";
    scenes = openScenes(*rt, ProjectFiles::open(folder.string()), registry);
    scenes->setLoadsEndInTheirFrame(true);
    scenes->sceneLoaded += Delegate<void(Scene&)>::lambda([this](Scene& s) { loaded.push_back(s.name()); });
  }
  ~SequencerFixture() override {
    scenes.reset();
    std::filesystem::remove_all(folder);
  }

  static std::vector<SceneSequence> threeSequences(bool firstIsTutorial = false) {
    return {{"A", firstIsTutorial, {"A0", "A1"}}, {"B", false, {"B0", "B1"}}, {"C", false, {"C0", "C1"}}};
  }

  Manager_Scene& makeSequencer(const std::function<void(Manager_Scene&)>& setup = {},
                               std::vector<SceneSequence> sequences = threeSequences()) {
    return makeConfigured<Manager_Scene>("SceneSequencer", [&](Manager_Scene& m) {
      m.setSequences(sequences);
      if (setup) setup(m);
    });
  }

  // Runs frames until every started load has switched (a load waiting for its delay starts late).
  void settle(double seconds = 0.5) {
    advance(seconds);
    for (int i = 0; i < 100 && loadsPending(); ++i) frames(1);
  }
  bool loadsPending() const {
    const LoadHandle* h = Manager_Scene::instance ? Manager_Scene::instance->asyncLoad() : nullptr;
    return h && !h->done;
  }
  std::string activeName() const { return rt->activeScene() ? rt->activeScene()->name() : ""; }

  std::filesystem::path folder;
  OpenScenes scenes;
  std::vector<std::string> loaded;
};

}  // namespace qv::testing
