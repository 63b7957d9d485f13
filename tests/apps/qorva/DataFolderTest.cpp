/*
 * Checks how defaultPrefsPath builds the store path from XDG_DATA_HOME, HOME and the application
 * id, and which input it refuses; the environment is shared by the whole process, so each test
 * first sets what it relies on.
 */
#include "runner/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace qv::app {
namespace {

TEST(DataFolder, TheDefaultStoreIsBelowTheDataHomeByApplicationId) {
  ::setenv("XDG_DATA_HOME", "/data/home", 1);
  EXPECT_EQ(defaultPrefsPath("com.qorva.hammer"), "/data/home/qorva/com.qorva.hammer/prefs.db");
  // A relative XDG_DATA_HOME is not valid and the home folder is used.
  ::setenv("XDG_DATA_HOME", "relative", 1);
  ::setenv("HOME", "/home/ana", 1);
  EXPECT_EQ(defaultPrefsPath("game_1-x"), "/home/ana/.local/share/qorva/game_1-x/prefs.db");
  ::unsetenv("HOME");
  // XDG_DATA_HOME is still relative here, so without HOME no base folder is left.
  EXPECT_THROW(defaultPrefsPath("game"), std::runtime_error);
}

TEST(DataFolder, AnApplicationIdThatCouldLeaveItsFolderIsRefused) {
  ::setenv("XDG_DATA_HOME", "/data/home", 1);
  for (const char* id : {"", "..", "../../etc", "a/b", ".hidden", "com qorva", "id\n", "\xc3\xa9"})
    EXPECT_THROW(defaultPrefsPath(id), std::runtime_error) << id;
  // The letter itself is accepted, so only the length can cause this refusal.
  EXPECT_THROW(defaultPrefsPath(std::string(129, 'a')), std::runtime_error);
}

}  // namespace
}  // namespace qv::app
