#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/UiSafeArea.h"
#include "tests/platform/ui/UiFixture.h"

namespace qv::testing {
namespace {

class RectPlacement : public UiFixture {};

struct PlacementCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
  Rect expected;  // pixels
};

// A canvas authored for 540 x 960 on the 1080 x 1920 screen: one unit is two pixels.
TEST_F(RectPlacement, AnchorsAndPivotsUnderAScaledCanvas) {
  const PlacementCase cases[] = {
      {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {20, 40, 1040, 1840}},
      {"stretch shifted", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {0, 0}, {10, 0, 1080, 1920}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {20, 40, 200, 100}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {860, 1780, 200, 100}},
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {440, 910, 200, 100}},
      {"centre, top-left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {5, -5}, {100, 50}, {550, 850, 200, 100}},
      {"top edge band", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 1760, 1080, 160}},
  };
  UiCanvas& canvas = makeCanvas("Canvas");
  canvas.scaleMode = UiScaleMode::ScaleWithScreen;
  canvas.referenceResolution = {540, 960};
  for (const auto& c : cases) {
    SceneObject& o = make(c.name, &canvas.transform());
    auto& r = o.addComponent<UiRect>();
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.anchoredPosition = c.position;
    r.sizeDelta = c.sizeDelta;
    EXPECT_EQ(r.screenRect(), c.expected) << c.name;
  }
}

TEST_F(RectPlacement, ChildrenPlaceInTheirParentAndInheritItsScale) {
  UiCanvas& canvas = makeCanvas("Canvas");
  canvas.scaleFactor = 2;
  SceneObject& panel = box("Panel", canvas.object(), {10, 20}, {100, 50});  // pixels (20, 40, 200, 100)
  SceneObject& group = make("Group", &panel.transform());                  // no rectangle: places nothing
  auto& child = group.addComponent<UiRect>();
  (void)child;
  SceneObject& inner = make("Inner", &group.transform());
  auto& r = inner.addComponent<UiRect>();
  r.stretchToParent();
  r.sizeDelta = {-10, -10};
  group.getComponent<UiRect>()->stretchToParent();
  EXPECT_EQ(r.screenRect(), (Rect{30, 50, 180, 80}));

  // A parent scaled by half shrinks the child's offsets and sizes with it, about the parent's pivot.
  panel.transform().setLocalScale({0.5f, 0.5f, 1});
  EXPECT_EQ(panel.getComponent<UiRect>()->screenRect(), (Rect{20, 40, 100, 50}));
  EXPECT_EQ(r.screenRect(), (Rect{25, 45, 90, 40}));
  EXPECT_EQ(r.size(), Vec2(90, 40));  // units of its parent, where the half scale made a unit one pixel
}

TEST_F(RectPlacement, ScaleWithScreenFollowsWidthHeightOrABlend) {
  Screen screen;  // 1080 x 1920
  Vec2 reference{1080, 960};  // as wide as the screen, half as tall
  EXPECT_FLOAT_EQ(UiCanvas::scaleFor(UiScaleMode::ScaleWithScreen, 1, reference, 0, screen), 1);
  EXPECT_FLOAT_EQ(UiCanvas::scaleFor(UiScaleMode::ScaleWithScreen, 1, reference, 1, screen), 2);
  EXPECT_FLOAT_EQ(UiCanvas::scaleFor(UiScaleMode::ScaleWithScreen, 1, reference, 0.5f, screen), std::sqrt(2.0f));
  EXPECT_FLOAT_EQ(UiCanvas::scaleFor(UiScaleMode::ConstantPixels, 3, reference, 0, screen), 3);
  // A reference without area cannot scale anything.
  EXPECT_FLOAT_EQ(UiCanvas::scaleFor(UiScaleMode::ScaleWithScreen, 1, {0, 960}, 0, screen), 1);
}

TEST_F(RectPlacement, ScreenPointsAndSizesRoundTrip) {
  UiCanvas& canvas = makeCanvas("Canvas");
  canvas.scaleFactor = 2;
  auto& r = *box("Arrow", canvas.object(), {0, 0}, {40, 20}).getComponent<UiRect>();
  r.anchorMin = r.anchorMax = {1, 1};
  r.pivot = {0.5f, 0.5f};
  r.setScreenPosition({300, 400});
  EXPECT_EQ(r.pivotOnScreen(), Vec2(300, 400));
  EXPECT_EQ(r.screenRect(), (Rect{260, 380, 80, 40}));
  EXPECT_EQ(r.screenToLocal({320, 390}), Vec2(10, -5));
  r.stretchToParent();
  EXPECT_EQ(r.size(), Vec2(540, 960));
  r.setSize({500, 900});
  EXPECT_EQ(r.size(), Vec2(500, 900));
  EXPECT_EQ(r.anchorMin, Vec2(0, 0));  // the anchors stay; the size delta took the change
}

class SafeArea : public UiFixture {};

TEST_F(SafeArea, APanelCoversTheSafeAreaAndFollowsItsChanges) {
  UiCanvas& canvas = makeCanvas("Canvas");
  canvas.scaleFactor = 2;  // the fit does not depend on the canvas's units
  auto& panel = *box("Panel", canvas.object(), {7, 7}, {10, 10}).getComponent<UiRect>();
  rt->project().screen.safeArea = {0, 100, 1080, 1700};
  ASSERT_TRUE(UiSafeArea::fit(panel));
  EXPECT_EQ(panel.screenRect(), (Rect{0, 100, 1080, 1700}));
  EXPECT_FLOAT_EQ(panel.anchorMin.y, 100.0f / 1920);
  EXPECT_FLOAT_EQ(panel.anchorMax.y, 1800.0f / 1920);

  // Turned to landscape: the notch is now on the left.
  rt->project().screen = {1920, 1080, {120, 0, 1800, 1080}};
  ASSERT_TRUE(UiSafeArea::fit(panel));
  EXPECT_EQ(panel.screenRect(), (Rect{120, 0, 1800, 1080}));
}

TEST_F(SafeArea, AnEmptyParentLeavesThePanelAlone) {
  EXPECT_FALSE(UiSafeArea::anchorsFor({0, 0, 10, 10}, {0, 0, 0, 100}));
  UiCanvas& canvas = makeCanvas("Canvas");
  SceneObject& empty = box("Empty", canvas.object(), {0, 0}, {0, 0});
  auto& panel = *box("Panel", empty, {1, 2}, {3, 4}).getComponent<UiRect>();
  EXPECT_FALSE(UiSafeArea::fit(panel));
  EXPECT_EQ(panel.anchoredPosition, Vec2(1, 2));
}

}  // namespace
}  // namespace qv::testing
