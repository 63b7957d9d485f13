/*
 * Checks the screenshot button: how it numbers and stores pictures, and how it has the canvas laid
 * out. Most shots go to a replacement capture function that only records the path, while one test
 * renders real pictures offscreen. The number moves on only after a successful capture, so a
 * failed shot leaves no gap in the series. The layout test compares the canvas roots, which are
 * rebuilt regardless, with other layouts, which are refreshed only if they changed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app/OffscreenTarget.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLayout.h"
#include "tests/views/ViewsFixture.h"
#include "views/View_PrintScreenButton.h"

namespace qv::testing {
namespace {

namespace fs = std::filesystem;

class PrintScreen : public ViewsFixture {
 protected:
  PrintScreen() {
    // The process id keeps test processes running at the same time out of each other's folder. The
    // folder is only named here, not made, because a test checks that the button makes it.
    tmp = fs::temp_directory_path() / ("qorva-views-" + std::to_string(::getpid()));
    button = &make("Button").addComponent<View_PrintScreenButton>();
  }
  ~PrintScreen() override {
    // With an error code the removal reports failure without throwing, which matters in a
    // destructor. A folder that was never made is no error either.
    std::error_code ec;
    fs::remove_all(tmp, ec);
  }
  void recordCaptures(bool succeed = true) {
    View_PrintScreenButton::setCapture([this, succeed](const std::string& path) {
      // The path is recorded before the result is returned, so a failing capture still counts as
      // an attempt.
      captured.push_back(path);
      return succeed;
    });
  }

  fs::path tmp;
  View_PrintScreenButton* button;
  std::vector<std::string> captured;
};

TEST_F(PrintScreen, ThreeShotsAreNumberedFromZeroInAFolderMadeOnDemand) {
  recordCaptures();
  // None of these levels exists yet, so the button has to make the whole chain and not just the
  // last folder.
  fs::path dir = tmp / "shots" / "store";
  button->dir = dir.string();
  for (int i = 0; i < 3; ++i) button->TakeScreenShot();
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_EQ(captured, (std::vector<std::string>{dir.string() + "/screenshot_0.png", dir.string() + "/screenshot_1.png",
                                                 dir.string() + "/screenshot_2.png"}));
  EXPECT_EQ(button->index, 3);
  EXPECT_EQ(View_PrintScreenButton::screenshotPath("a b", 12), "a b/screenshot_12.png");
}

TEST_F(PrintScreen, AShotThatCannotBeTakenKeepsItsNumber) {
  recordCaptures();
  button->TakeScreenShot();
  EXPECT_TRUE(log.contains(LogLevel::Error, "View_PrintScreenButton on Button: no folder is set for the screenshots"));

  fs::create_directories(tmp);
  // A plain file with the folder's name makes creating the folder fail on any system.
  std::ofstream(tmp / "taken") << "a file, not a folder";
  button->dir = (tmp / "taken").string();
  button->TakeScreenShot();
  // Only the start of the message is compared; the reason in the brackets is left open.
  std::string expected = "Cannot save screenshots in \"" + button->dir + "\": the folder cannot be made (";
  auto entries = log.entries();
  EXPECT_TRUE(std::any_of(entries.begin(), entries.end(),
                          [&](const LogEntry& e) { return e.level == LogLevel::Error && e.text.starts_with(expected); }));
  // Both failures so far happened before the capture, so nothing was recorded.
  EXPECT_TRUE(captured.empty());
  EXPECT_EQ(button->index, 0);

  // Here the folder is fine and the capture itself fails: it is tried once, and the number stays 0
  // for the next attempt.
  recordCaptures(false);
  button->dir = tmp.string();
  button->TakeScreenShot();
  EXPECT_EQ(captured.size(), 1u);
  EXPECT_EQ(button->index, 0);
}

TEST_F(PrintScreen, WritesThePicturesWhenTheScreenCanBeCapturedHeadless) {
  std::string why;
  // Without a graphics context the test is skipped, not failed, so machines without one can still
  // run the suite.
  if (!OffscreenTarget::create({}, &why)) GTEST_SKIP() << "no GL ES context can be made here: " << why;
  RenderSystem& render = rt->system<RenderSystem>();
  render.setCaptureRendererFactory(OffscreenTarget::factory());
  rt->project().screen = {64, 48, {0, 0, 64, 48}, 160};
  button->dir = (tmp / "png").string();
  button->TakeScreenShot();
  frames(1);
  button->TakeScreenShot();
  frames(1);
  for (const char* name : {"screenshot_0.png", "screenshot_1.png"}) {
    std::ifstream in(tmp / "png" / name, std::ios::binary);
    // A PNG file starts with one non-text byte followed by the letters PNG, so bytes 1 to 3 are
    // compared. If the file is missing the buffer stays zero and the check fails.
    char magic[8] = {};
    in.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG") << name;
  }
}

TEST_F(PrintScreen, UpdateCanvasLaysOutTheRootsAtOnceAndRefreshesTheRest) {
  UiCanvas& canvas = makeCanvas();
  SceneObject& column = box("Column", canvas.object(), {0, 0}, {200, 300});
  column.addComponent<UiLayout>();
  SceneObject& row = box("Row", column, {0, 0}, {200, 40});
  row.addComponent<UiLayout>().arrangement = UiArrangement::Horizontal;
  SceneObject& other = box("Other", canvas.object(), {500, 0}, {100, 100});
  other.addComponent<UiLayout>();
  box("A", column, {0, 0}, {50, 50});
  box("R1", row, {0, 0}, {30, 20});
  box("O1", other, {0, 0}, {10, 10});
  SceneObject& still = box("Still", canvas.object(), {800, 0}, {100, 100});
  still.addComponent<UiLayout>();
  SceneObject& s1 = box("S1", still, {0, 0}, {10, 10});
  frames(1);  // every layout settles once

  // The new boxes start at (7, 7), which is no layout position, so a correct place can only come
  // from a layout run.
  SceneObject& b = box("B", column, {7, 7}, {50, 50});
  SceneObject& r2 = box("R2", row, {7, 7}, {30, 20});
  SceneObject& o2 = box("O2", other, {7, 7}, {10, 10});
  // Moves that no layout notices: only a rebuild puts them back.
  SceneObject& a = *column.findChild("A");
  a.getComponent<UiRect>()->anchoredPosition += Vec2{33, 0};
  s1.getComponent<UiRect>()->anchoredPosition += Vec2{33, 0};
  // Column is the only root. Row lies inside it, while Other and Still are left to the ordinary
  // refresh.
  button->setCanvasRoots({column.getComponent<UiRect>()});
  button->UpdateCanvas();
  // Gives the top left corner. The rectangle's y is its lower edge, so the height is added.
  auto top = [](SceneObject& o) { Rect r = o.getComponent<UiRect>()->screenRect(); return Vec2{r.x, r.y + r.height}; };
  // Column: Row (40 high), A (50), then B; Row: R1 (30 wide), then R2; Other: O1, then O2.
  EXPECT_EQ(top(b), (Vec2{0, 300 - 90}));
  EXPECT_EQ(top(r2), (top(row) + Vec2{30, 0}));
  // Other is 100 high and O1 takes the top 10, which puts the top of O2 at 90.
  EXPECT_EQ(top(o2), (Vec2{500, 90}));
  // Column's top is at 300 and Row takes 40, so A belongs at 260 with its shift of 33 undone. S1
  // keeps its shift: 800 + 33 = 833.
  EXPECT_EQ(top(a), (Vec2{0, 260})) << "a root is rebuilt whether or not it looks changed";
  EXPECT_EQ(top(s1), (Vec2{833, 100})) << "other layouts only when they changed";
}

}  // namespace
}  // namespace qv::testing
