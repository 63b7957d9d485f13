// The view types as designers author them: every field by its authored name,
// enumerations by their value names, references by path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/scenes/SceneApi.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "tests/views/ViewsFixture.h"
#include "views/Behaviour_SetLevelSliderPosition.h"
#include "views/View_EditorImageFollowInput.h"
#include "views/View_GemCoinScoreText.h"
#include "views/View_LevelSlider.h"
#include "views/View_PrintScreenButton.h"
#include "views/View_SafeArea.h"
#include "views/View_ScaleFadeUIImage.h"

namespace qv::testing {
namespace {

namespace fs = std::filesystem;

// The safe area leaves 40 pixels free at the bottom and, as 40 + 1200 = 1240, another 40 at the
// top.
const char* kProject = R"({"applicationId": "com.qorva.views", "version": "1.0.0", "scenes": ["Hud"],
  "screen": {"width": 720, "height": 1280, "safeArea": [0, 40, 720, 1200]}})";

// Field keys such as _axisToComapre and _textSufix must match the registered names letter for
// letter, so respelling one here alone would break the match. Gems are not loaded on start, so the
// authored 4 is what the text shows. Goal leaves out _startPosition and thereby serves as the end.
// A reference gives an object's path even where the field holds a component: Hud/Star serves as an
// object for _cloneTarget and as an image for _imgColorReference.
const char* kHud = R"({"objects": [
  {"name": "Manager", "components": [{"type": "GameManager", "fields": {"gems": 4, "canLoadGemOnStart": false}}]},
  {"name": "Player", "components": [{"type": "Behaviour_SetLevelSliderPosition", "fields": {"_startPosition": true}}]},
  {"name": "Goal", "transform": {"position": [0, 9, 0]}, "components": [{"type": "Behaviour_SetLevelSliderPosition"}]},
  {"name": "Hud", "components": [{"type": "UiCanvas"}], "children": [
    {"name": "Safe", "components": [
      {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": "View_SafeArea"}]},
    {"name": "Gems", "components": [
      {"type": "UiRect"}, {"type": "UiText"},
      {"type": "View_GemCoinScoreText", "fields": {"textType": "Gem", "_textPrefix": "", "_textSufix": " gems"}}]},
    {"name": "Bar", "components": [
      {"type": "UiRect"}, {"type": "UiSlider"},
      {"type": "View_LevelSlider", "fields": {"_axisToComapre": "Y", "_updateSlider": false}}]},
    {"name": "Star", "active": false, "components": [{"type": "UiRect"}, {"type": "UiImage"}]},
    {"name": "Pop", "components": [{"type": "View_ScaleFadeUIImage", "fields": {
      "_animationTime": 0.25, "_targetScale": [3, 3, 1], "_cloneTarget": {"ref": "Hud/Star"},
      "_imgColorReference": {"ref": "Hud/Star"}}}]},
    {"name": "Shot", "components": [{"type": "View_PrintScreenButton", "fields": {
      "dir": "shots", "_canvasRoots": [{"ref": "Hud/Safe"}]}}]},
    {"name": "Pointer", "components": [
      {"type": "UiRect"}, {"type": "UiImage"}, {"type": "View_EditorImageFollowInput", "fields": {"_useTouchInput": true}}]}
  ]}]})";

class ViewsSceneFile : public ViewsFixture {
 protected:
  ViewsSceneFile() {
    // The process id gives each test process its own project folder.
    folder = fs::temp_directory_path() / ("qorva-views-scene-" + std::to_string(::getpid()));
    fs::create_directories(folder / "scenes");
    std::ofstream(folder / "project.json") << kProject;
    std::ofstream(folder / "scenes/Hud.json") << kHud;
    // Both files have to be on disk before this call, which opens the project from the folder.
    manager = openScenes(*rt, ProjectFiles::open(folder.string()), registry);
  }
  ~ViewsSceneFile() override {
    // The scenes are closed before the folder they were read from is removed.
    manager.reset();
    fs::remove_all(folder);
  }
  template <class T>
  T& at(const std::string& path) {
    // Neither step is checked, so the path must exist and its object must carry a T.
    return *rt->findObject(path)->getComponent<T>();
  }

  fs::path folder;
  OpenScenes manager;
};

TEST_F(ViewsSceneFile, AHudSceneLoadsAndRuns) {
  manager->load("Hud");
  // The first frame is needed for the values below: it fills the text, measures the bar and
  // anchors the panel.
  frames(1);
  EXPECT_EQ(at<UiText>("Hud/Gems").text(), "4 gems");
  EXPECT_EQ(at<View_LevelSlider>("Hud/Bar").axisToCompare(), View_LevelSlider::CompareAxis::Y);
  EXPECT_FALSE(at<View_LevelSlider>("Hud/Bar").updatesSlider());
  // Player stands at y = 0 and Goal at y = 9, so the Y distance is 9. The bar is measured even
  // though _updateSlider is off.
  EXPECT_FLOAT_EQ(at<UiSlider>("Hud/Bar").minValue(), -9);
  // An exact comparison works here because 40 / 1280 = 1/32 and 1240 / 1280 = 31/32 have no
  // rounding error in binary.
  EXPECT_EQ(at<UiRect>("Hud/Safe").screenRect(), (Rect{0, 40, 720, 1200}));
  auto& pop = at<View_ScaleFadeUIImage>("Hud/Pop");
  EXPECT_EQ(pop.cloneTarget(), rt->findObject("Hud/Star"));
  EXPECT_EQ(pop.targetScale(), (Vec3{3, 3, 1}));
  auto& shot = at<View_PrintScreenButton>("Hud/Shot");
  EXPECT_EQ(shot.dir, "shots");
  ASSERT_EQ(shot.canvasRoots().size(), 1u);
  // The file names the object Hud/Safe, and loading has to resolve that to the UiRect on it.
  EXPECT_EQ(shot.canvasRoots()[0].get(), &at<UiRect>("Hud/Safe"));
  EXPECT_TRUE(at<View_EditorImageFollowInput>("Hud/Pointer").usesTouchInput());
  EXPECT_TRUE(at<Behaviour_SetLevelSliderPosition>("Player").isStartPosition());
  // This also covers the components whose fields are not read back above.
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace qv::testing
