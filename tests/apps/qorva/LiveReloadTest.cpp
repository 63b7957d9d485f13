// A development build playing in a window watches the project: a changed scene is checked and
// loaded again; a refused one is logged, and the running scene stays.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "apps/qorva/Registration.h"
#include "platform/log/Log.h"
#include "runner/PlaySession.h"
#include "tests/apps/qorva/RunProgram.h"

namespace qv::testing {
namespace {

void write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// A scene with one object that has one component. The names go into the JSON unescaped, so they
// must not hold quotes or backslashes.
std::string level(const std::string& objectName, const std::string& componentType = "Behaviour_ID") {
  return R"({"objects": [{"name": ")" + objectName + R"(", "components": [{"type": ")" + componentType + R"("}]}]})";
}

class LiveReload : public ::testing::Test {
 protected:
  // Call this before building a PlaySession from options: it writes the project, sets both paths
  // and registers the component types that the scene check looks up.
  void project(const std::string& buildKind) {
    write(dir.path() / "project.json",
          R"({"applicationId": "com.qorva.reload", "scenes": ["Level"], "settings": {"buildKind": ")" + buildKind + R"("}})");
    write(dir.path() / "scenes" / "Level.json", level("First"));
    options.project = dir.path().string();
    options.prefs = dir.file("prefs.db");
    app::registerAllComponents();
  }

  // Matches part of the text, so a test can leave out the variable end of a message.
  bool logged(LogLevel level, const std::string& fragment) const {
    for (const LogEntry& e : log.entries())
      if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
    return false;
  }

  // Members are destroyed in reverse order, so the folder outlives the log capture.
  TempFolder dir;
  app::PlayOptions options;
  std::ostringstream err;
  LogCapture log;
};

TEST_F(LiveReload, AChangedSceneIsLoadedAgainAndARefusedOneLeavesTheRunningSceneInPlace) {
  project("development");
  app::PlaySession session(options, err);
  session.setWindowOptions({.offscreen = true});
  ASSERT_TRUE(session.start()) << err.str();
  EXPECT_FALSE(session.reloadIfChanged());  // nothing changed yet

  write(dir.path() / "scenes" / "Level.json", level("Second"));
  EXPECT_TRUE(session.reloadIfChanged());
  EXPECT_TRUE(session.runtime().findObject("Second"));
  EXPECT_FALSE(session.runtime().findObject("First"));
  EXPECT_TRUE(log.contains(LogLevel::Info, "live reload: Level loaded again"));

  // This is well-formed JSON with an unknown component type, so the refusal can name the exact
  // field.
  write(dir.path() / "scenes" / "Level.json", level("Third", "NoSuchComponent"));
  EXPECT_FALSE(session.reloadIfChanged());
  EXPECT_TRUE(session.runtime().findObject("Second"));
  EXPECT_TRUE(logged(LogLevel::Error, "live reload refused scenes/Level.json: objects[0].components[0].type"));
  EXPECT_TRUE(logged(LogLevel::Warning, "the running scene stays"));

  // A template the scene does not use is checked as well: the project must be whole to reload.
  write(dir.path() / "scenes" / "Level.json", level("Fourth"));
  // The scene itself is now valid, so only the unfinished template can stop this reload.
  write(dir.path() / "templates" / "Broken.json", "{");
  EXPECT_FALSE(session.reloadIfChanged());
  EXPECT_TRUE(session.runtime().findObject("Second"));
  std::filesystem::remove(dir.path() / "templates" / "Broken.json");
  // The scene was not written again after the refusal: a refused change stays pending and is
  // loaded once the project is whole.
  EXPECT_TRUE(session.reloadIfChanged());
  EXPECT_TRUE(session.runtime().findObject("Fourth"));
}

TEST_F(LiveReload, OnlyADevelopmentBuildWatches) {
  // Apart from the build kind, the setup and the edit are those of the test above, so the setting
  // alone must keep "First" running.
  project("release");
  app::PlaySession session(options, err);
  session.setWindowOptions({.offscreen = true});
  ASSERT_TRUE(session.start()) << err.str();
  write(dir.path() / "scenes" / "Level.json", level("Second"));
  EXPECT_FALSE(session.reloadIfChanged());
  EXPECT_TRUE(session.runtime().findObject("First"));
}

}  // namespace
}  // namespace qv::testing
