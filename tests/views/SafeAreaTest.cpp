/*
 * Checks the view that keeps a panel inside the screen's safe area by turning the area's pixels
 * into anchor fractions. Each test changes the project's screen and runs frames. The view compares
 * the area with the one it last handled, so it anchors the panel, or reports that it cannot, once
 * per change.
 */
#include <gtest/gtest.h>

#include "tests/views/ViewsFixture.h"
#include "views/View_SafeArea.h"

namespace qv::testing {
namespace {

class SafeArea : public ViewsFixture {
 protected:
  SafeArea() {
    canvas = &makeCanvas();
    SceneObject& o = make("Panel", &canvas->transform());
    panel = &o.addComponent<UiRect>();
    panel->anchorMin = {0, 0};
    panel->anchorMax = {1, 1};
    // With no extra size the panel covers exactly the span between its anchors, so its rectangle
    // can be compared directly with the safe area.
    panel->sizeDelta = {0, 0};  // a panel stretched over its canvas, as authored
    view = &o.addComponent<View_SafeArea>();
  }
  Screen& screen() { return rt->project().screen; }
  // The pixels go through fractions and back, so a small rounding error is allowed.
  static void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);
  }

  UiCanvas* canvas;
  UiRect* panel;
  View_SafeArea* view;
};

TEST_F(SafeArea, ThePanelKeepsClearOfANotchAndFollowsARotation) {
  // A notch of 132 pixels at the top and a home bar of 102 at the bottom.
  const Rect portrait{0, 102, 1080, 1686};
  screen().safeArea = portrait;
  frames(1);
  EXPECT_FLOAT_EQ(panel->anchorMin.y, 102.0f / 1920);
  // The upper edge is 102 + 1686 = 1788, which leaves the 132 pixels of the notch below 1920.
  EXPECT_FLOAT_EQ(panel->anchorMax.y, 1788.0f / 1920);
  expectRect(panel->screenRect(), portrait);
  EXPECT_EQ(view->lastSafeArea, portrait);

  // Turned on its side: the notch is now on the left.
  const Rect landscape{132, 63, 1656, 1017};
  screen() = {1920, 1080, landscape, 420};
  frames(1);
  expectRect(panel->screenRect(), landscape);
  EXPECT_EQ(view->lastSafeArea, landscape);
}

TEST_F(SafeArea, TheFirstFrameAppliesAndLaterFramesLeaveAnUnchangedAreaAlone) {
  frames(1);
  expectRect(panel->screenRect(), {0, 0, 1080, 1920});
  // The value serves as a mark: had the view applied the unchanged area again, it would be back at
  // 0.
  panel->anchorMin = {0.25f, 0.25f};  // moved by something else
  frames(1);
  EXPECT_EQ(panel->anchorMin, (Vec2{0.25f, 0.25f})) << "re-anchored only when the safe area changes";
}

TEST_F(SafeArea, ACanvasWithoutASizeWaitsInsteadOfGivingEndlessAnchors) {
  // Dividing by a width or height of 0 gives no finite anchor, so the panel must keep the ones it
  // has. The real size that follows must still be applied, so waiting may not count as done.
  screen() = {0, 0, {0, 0, 0, 0}, 420};
  frames(2);
  EXPECT_EQ(panel->anchorMax, (Vec2{1, 1}));
  screen() = {1080, 1920, {0, 100, 1080, 1720}, 420};
  frames(1);
  expectRect(panel->screenRect(), {0, 100, 1080, 1720});
}

TEST_F(SafeArea, APanelOutsideACanvasIsReportedOncePerSafeArea) {
  make("Loose").addComponent<View_SafeArea>();
  // Three frames with the same area give one message. The new area below gives one more, although
  // two frames run.
  frames(3);
  const char* message = "View_SafeArea on Loose needs a UiRect on its object and a canvas above it";
  EXPECT_EQ(log.count(LogLevel::Error, message), 1);
  screen().safeArea = {0, 50, 1080, 1820};
  frames(2);
  EXPECT_EQ(log.count(LogLevel::Error, message), 2);
}

}  // namespace
}  // namespace qv::testing
