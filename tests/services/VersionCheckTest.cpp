// The version check through a scene file, with remote values from a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/app/OpenUrl.h"
#include "platform/runtime/StartupHooks.h"
#include "platform/scenes/SceneApi.h"
#include "platform/ui/UiButton.h"
#include "tests/services/ServicesFixture.h"

namespace qv::testing {
namespace {

const std::string kProject = std::string(QORVA_FIXTURES) + "/services";

// Each test calls run() with a remote document and then looks at which panels of the "Version"
// scene are active and what was logged.
class VersionCheck : public ServicesFixture {
 protected:
  // Loads the scene with `remote` as the remote configuration and waits for the connection.
  void run(const std::string& remote, const std::string& project = kProject) {
    // One file per test: ctest runs the tests of this program side by side.
    std::string path = ::testing::TempDir() + "version_remote_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                       std::to_string(::getpid()) + ".json";
    // Opening with "w" truncates, so a test that calls run() several times replaces the earlier
    // document.
    FILE* f = std::fopen(path.c_str(), "w");
    std::fputs(remote.c_str(), f);
    std::fclose(f);
    scenes = openScenes(*rt, ProjectFiles::open(project), registry);
    // The installed version that the remote one is compared with. It is set after the project is
    // opened and before the scene loads.
    rt->project().version = "1.2.0";
    installAnalytics(RemoteConfigSource::fromFile(path));
    scene_ = &scenes->load("Version");
    StartupHooks::runOnce();
    // Gives the connection time to be made, so that the checks after run() see the deferred work
    // done.
    advance(1.5);
  }
  // The name must exist in the scene, since the result is dereferenced. Inactive objects are found
  // too, which is how a hidden panel can be reported as such.
  bool active(const std::string& name) { return rt->findObject(name)->activeSelf(); }
  OpenScenes scenes;
};

TEST_F(VersionCheck, ANewerRemoteVersionRaisesOutdatedAndOtherDeferredWorkStillRuns) {
  struct Case {
    std::string remote;
    bool outdated;
  };
  // Installed is 1.2.0. Only 1.3.0 is newer: "1.2" reads as 1.2.0, 1.1.9 is older, and the last
  // two are not versions, since one has letters and the other four parts.
  for (const Case& c : {Case{"1.3.0", true}, Case{"1.2", false}, Case{"1.1.9", false}, Case{"banana", false},
                        Case{"1.2.0.1", false}}) {
    // All cases share one log, and some lines are expected to be absent, so those of the case
    // before must go.
    log.clear();
    // For the first case this builds {"offer": "on", "game_version": "1.3.0"}.
    run(R"({"offer": "on", "game_version": ")" + c.remote + "\"}");
    EXPECT_EQ(active("UpdatePanel"), c.outdated) << c.remote;
    // Checked for the malformed versions too: a failed comparison must not stop other work waiting
    // for the connection.
    EXPECT_TRUE(active("OfferPanel")) << c.remote;
    EXPECT_TRUE(log.contains(LogLevel::Info, "Remote game version of com.qorva.servicestest_android_version is " +
                                                 c.remote + "."));
    EXPECT_EQ(log.contains(LogLevel::Warning, "Game is out of date, current version is 1.2.0 of " + c.remote),
              c.outdated);
    const bool malformed = c.remote == "banana" || c.remote == "1.2.0.1";
    EXPECT_EQ(log.contains(LogLevel::Warning, "Cannot compare game versions \"1.2.0\" and \"" + c.remote +
                                                  "\": a version is one to three dot-separated numbers."),
              malformed);
  }
}

TEST_F(VersionCheck, AMissingRemoteVersionIsTheInstalledOneAndNothingHappens) {
  run(R"({"offer": "off"})");
  EXPECT_FALSE(active("UpdatePanel"));
  EXPECT_FALSE(active("OfferPanel"));
  // With no remote value the installed version is compared with itself, so neither the out-of-date
  // nor the cannot-compare warning appears.
  EXPECT_EQ(log.count(LogLevel::Warning), 0);
  EXPECT_TRUE(log.contains(LogLevel::Info, "Remote game version of com.qorva.servicestest_android_version is 1.2.0."));
}

TEST_F(VersionCheck, TheStoreButtonOpensTheStorePageOfTheResources) {
  std::vector<std::string> opened;
  // Records each address in place of opening it and reports success.
  setUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  run("{}");
  // Clicking the button exercises the wiring stored in the scene file, not just the function
  // behind it.
  rt->findObject("StoreButton")->getComponent<UiButton>()->click();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/servicestest"}));
}

TEST_F(VersionCheck, WithoutAStorePageNoUpdateIsOffered) {
  // The same scene in a project without resources.
  const std::string bare = ::testing::TempDir() + "services_bare_" + std::to_string(::getpid());
  std::filesystem::create_directories(bare + "/scenes");
  FILE* f = std::fopen((bare + "/project.json").c_str(), "w");
  std::fputs(R"({"applicationId": "com.qorva.bare", "scenes": ["Version"]})", f);
  std::fclose(f);
  // Overwriting lets the copy succeed when a folder of the same name was left behind.
  std::filesystem::copy_file(kProject + "/scenes/Version.json", bare + "/scenes/Version.json",
                             std::filesystem::copy_options::overwrite_existing);
  // 9.0.0 is well above the installed 1.2.0, so the missing address alone keeps the update panel
  // closed.
  run(R"({"game_version": "9.0.0", "offer": "on"})", bare);
  EXPECT_FALSE(active("UpdatePanel"));
  EXPECT_TRUE(active("OfferPanel"));
  EXPECT_TRUE(log.contains(LogLevel::Warning, "Cannot show game update screen because game url is not set on resources."));
  std::filesystem::remove_all(bare);
}

}  // namespace
}  // namespace qv::testing
