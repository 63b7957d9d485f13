/*
 * Checks that the static Application calls answer from the current runtime: identity and build
 * kind from its project, frame pacing from values that a new runtime starts afresh. Values that
 * are not accepted fall back or leave the old setting in place, and are logged.
 */
#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

using ApplicationTest = TestRuntime;

TEST_F(ApplicationTest, InfoComesFromTheProject) {
  rt->project().appId = "com.qorva.hammer";
  rt->project().version = "1.4.2";
  EXPECT_EQ(Application::identifier(), "com.qorva.hammer");
  EXPECT_EQ(Application::version(), "1.4.2");

  EXPECT_FALSE(Application::isDevelopmentBuild()) << "without a build kind: release";
  rt->project().settings["buildKind"] = "development";
  EXPECT_TRUE(Application::isDevelopmentBuild());
  rt->project().settings["buildKind"] = "Debug";
  EXPECT_EQ(Application::buildKind(), BuildKind::Release);
  // Asked twice with the same unknown kind, so that the count below can show a single warning for
  // both calls.
  EXPECT_EQ(Application::buildKind(), BuildKind::Release);
  EXPECT_EQ(log.count(LogLevel::Warning), 1) << "an unknown kind is reported once";
}

TEST_F(ApplicationTest, PacingSettingsStartFreshAndRefuseNonsense) {
  EXPECT_EQ(Application::vSyncCount(), 1);
  EXPECT_EQ(Application::targetFrameRate(), -1);
  EXPECT_EQ(Application::screenRefreshRate(), 60);
  Application::setVSyncCount(0);
  Application::setTargetFrameRate(120);
  // A count of 3 is refused with an error and the earlier 0 stays.
  Application::setVSyncCount(3);
  EXPECT_EQ(Application::vSyncCount(), 0);
  EXPECT_EQ(Application::targetFrameRate(), 120);
  EXPECT_EQ(log.count(LogLevel::Error), 1);
  // The old runtime is destroyed first; assigning straight away would build the new one while the
  // old still existed.
  rt.reset();
  rt = std::make_unique<Runtime>();
  EXPECT_EQ(Application::vSyncCount(), 1) << "a new runtime starts from the defaults";
  EXPECT_EQ(Application::targetFrameRate(), -1);
}

}  // namespace
}  // namespace qv::testing
