// The framework's own files are found where they were installed: in the folder the entry point
// was given, else in share/qorva/ beside or above the running program (here the build tree's
// copy), never in the source tree.
#include "platform/render/BundledFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace qv {
namespace {
namespace fs = std::filesystem;

class BundledFiles : public ::testing::Test {
 protected:
  ~BundledFiles() override {
    setBundledFolder("");
    fs::remove_all(dir);
  }
  fs::path dir = fs::temp_directory_path() / ("qorva-bundled-" + std::to_string(::getpid()));
};

TEST_F(BundledFiles, TheGivenFolderComesFirstAndTheProgramsShareFolderBacksItUp) {
  fs::create_directories(dir / "fonts");
  std::ofstream(dir / "fonts" / "DejaVuSans.ttf") << "not read here";
  setBundledFolder(dir.string());
  EXPECT_EQ(bundledFile("fonts/DejaVuSans.ttf"), (dir / "fonts" / "DejaVuSans.ttf").string());

  // A file the given folder lacks comes from beside the program: the build tree's share/qorva.
  std::string licence = bundledFile("fonts/DejaVuSans-LICENSE.txt");
  ASSERT_FALSE(licence.empty());
  EXPECT_TRUE(licence.ends_with("share/qorva/fonts/DejaVuSans-LICENSE.txt")) << licence;
  EXPECT_EQ(licence.find("/assets/"), std::string::npos);

  setBundledFolder("");
  EXPECT_TRUE(bundledFile("fonts/DejaVuSans.ttf").ends_with("share/qorva/fonts/DejaVuSans.ttf"));
  EXPECT_EQ(bundledFile("fonts/NoSuchFont.ttf"), "");
}

}  // namespace
}  // namespace qv
