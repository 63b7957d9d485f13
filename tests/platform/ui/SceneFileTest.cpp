/*
 * Loads scenes from JSON files in a temporary project and checks the widgets that come out. The
 * fixture writes the files, registers the UI components and opens the project; each test then
 * loads one scene by name. The Hud scene holds values outside their allowed range, which must
 * already be corrected when load returns, and the Bad scene must be refused with an error that
 * points at the wrong field.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/scenes/SceneApi.h"
#include "platform/ui/RegisterUi.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiToggle.h"
#include "tests/platform/ui/UiFixture.h"

namespace qv::testing {
namespace {

namespace fs = std::filesystem;

// The screen is twice the Hud canvas's reference resolution of 360 x 640 in both directions, so
// one canvas unit is two pixels.
const char* kProject = R"({"applicationId": "com.qorva.ui", "version": "1.0.0", "scenes": ["Hud", "Bad"],
  "screen": {"width": 720, "height": 1280, "safeArea": [0, 0, 720, 1280]}})";

// The slider value, the fill amount and the input text break their own limits on purpose, to show
// that authored fields pass through the same rules as values set from code.
const char* kHud = R"({"objects": [{
  "name": "Hud",
  "components": [{"type": "UiCanvas", "fields": {"scaleMode": "ScaleWithScreen", "referenceResolution": [360, 640]}}],
  "children": [
    {"name": "Bar", "components": [
      {"type": "UiRect", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 40]}},
      {"type": "UiSlider", "fields": {"maxValue": 10, "value": 20, "wholeNumbers": true}},
      {"type": "UiImage", "fields": {"fillAmount": 3, "fillMethod": "Horizontal", "color": "#ff0000"}}]},
    {"name": "Mute", "components": [
      {"type": "UiRect", "fields": {"sizeDelta": [100, 100]}},
      {"type": "UiToggle", "fields": {"isOn": true, "OnValueChanged": [{"target": {"ref": "Hud/Panel"}, "op": "SetActive"}]}}]},
    {"name": "Panel", "components": [
      {"type": "UiRect", "fields": {}},
      {"type": "UiLayout", "fields": {"arrangement": "Grid", "padding": {"left": 4, "top": 2}, "childAlignment": "Center"}}]},
    {"name": "Code", "components": [
      {"type": "UiInputField", "fields": {"text": "12ab34", "contentType": "Integer", "characterLimit": 3}}]}
  ]}]})";

const char* kBad = R"({"objects": [{"name": "Panel", "components": [
  {"type": "UiLayout", "fields": {"arrangement": "Diagonal"}}]}]})";

class UiSceneFile : public UiFixture {
 protected:
  UiSceneFile() {
    // The process id and the test name keep runs that happen side by side out of each other's
    // folders.
    folder = fs::temp_directory_path() / ("qorva-ui-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder / "scenes");
    write("project.json", kProject);
    write("scenes/Hud.json", kHud);
    write("scenes/Bad.json", kBad);
    registerUiComponents(registry);
    manager = openScenes(*rt, ProjectFiles::open(folder.string()), registry);
  }
  ~UiSceneFile() override {
    // The manager goes first, while the project folder it was opened on still exists.
    manager.reset();
    fs::remove_all(folder);
  }
  void write(const std::string& name, const char* text) { std::ofstream(folder / name) << text; }
  template <class T>
  T& on(const std::string& path) {
    // Neither lookup is checked, so a wrong path or a component that is not there ends the test
    // run instead of failing one expectation.
    return *rt->findObject(path)->getComponent<T>();
  }

  fs::path folder;
  // Declared before the manager that is opened with it, so it is destroyed after it.
  Registry registry;
  OpenScenes manager;
};

TEST_F(UiSceneFile, AuthoredWidgetsAreSettledWhenCreated) {
  manager->load("Hud");
  // Anchored along the top edge with its pivot there: 40 units are 80 pixels, and 1280 - 80 gives
  // the bottom at 1200.
  EXPECT_EQ(on<UiRect>("Hud/Bar").screenRect(), (Rect{0, 1200, 720, 80}));
  EXPECT_FLOAT_EQ(on<UiSlider>("Hud/Bar").value(), 10);
  EXPECT_FLOAT_EQ(on<UiImage>("Hud/Bar").fillAmount(), 1);
  EXPECT_EQ(on<UiImage>("Hud/Bar").fillMethod, UiFillMethod::Horizontal);
  // The letters go before the limit applies: "12ab34" becomes "1234", then "123". Cutting first
  // would have left "12".
  EXPECT_EQ(on<UiInputField>("Hud/Code").text(), "123");
  EXPECT_EQ(on<UiLayout>("Hud/Panel").padding.left, 4);
  EXPECT_EQ(on<UiLayout>("Hud/Panel").childAlignment, UiAlign::Center);

  // The toggle's authored listener receives the new state.
  EXPECT_TRUE(on<UiToggle>("Hud/Mute").isOn());
  // The screen's centre lies on Mute, which turns from on to off and passes false to the panel's
  // SetActive.
  tap({360, 640});
  EXPECT_FALSE(rt->findObject("Hud/Panel")->activeSelf());
}

TEST_F(UiSceneFile, AnUnknownEnumerationNameRefusesTheFile) {
  try {
    manager->load("Bad");
    // Reached only if load returns normally, which would otherwise let the test pass without
    // checking anything.
    ADD_FAILURE() << "the file was accepted";
  } catch (const FileRefused& e) {
    ASSERT_EQ(e.errors().size(), 1u);
    EXPECT_NE(e.errors()[0].text().find("arrangement"), std::string::npos) << e.errors()[0].text();
  }
}

}  // namespace
}  // namespace qv::testing
