#include <gtest/gtest.h>

#include "platform/ui/UiLayout.h"
#include "tests/platform/ui/UiFixture.h"

namespace qv::testing {
namespace {

class Layout : public UiFixture {
 protected:
  Layout() {
    UiCanvas& canvas = makeCanvas("Canvas");
    canvas.scaleFactor = 2;  // layouts work in units; the expectations below are pixels
    panel = &box("Panel", canvas.object(), {0, 0}, {200, 300});  // pixels (0, 0, 400, 600)
    layout = &panel->addComponent<UiLayout>();
    layout->padding = {5, 5, 10, 10};
  }
  UiRect& child(const std::string& name, Vec2 size) { return *box(name, *panel, {33, 44}, size).getComponent<UiRect>(); }
  Rect at(const std::string& name) { return panel->findChild(name)->getComponent<UiRect>()->screenRect(); }

  SceneObject* panel;
  UiLayout* layout;
};

TEST_F(Layout, AColumnInChildOrderWithSpacingAndPadding) {
  child("A", {50, 25});
  child("Hidden", {80, 80}).object().setActive(false);
  child("B", {100, 15});
  child("C", {25, 20});
  layout->spacing = {0, 2.5f};
  layout->rebuild();
  // Top-left inside the padding (5 units left, 10 units top), one below the other.
  EXPECT_EQ(at("A"), (Rect{10, 530, 100, 50}));
  EXPECT_EQ(at("B"), (Rect{10, 495, 200, 30}));
  EXPECT_EQ(at("C"), (Rect{10, 450, 50, 40}));

  layout->childAlignment = UiAlign::Center;
  layout->rebuild();
  // The block (100 x 65 units) is centred in the padded area; each child is centred across it.
  EXPECT_EQ(at("A"), (Rect{150, 315, 100, 50}));
  EXPECT_EQ(at("B"), (Rect{100, 280, 200, 30}));
}

TEST_F(Layout, ARowAlignedToTheBottomRight) {
  child("A", {50, 25});
  child("B", {20, 50});
  layout->arrangement = UiArrangement::Horizontal;
  layout->spacing = {10, 0};
  layout->childAlignment = UiAlign::BottomRight;
  layout->rebuild();
  // Right edge at 200 - 5 units, bottom at 10 units.
  EXPECT_EQ(at("A"), (Rect{230, 20, 100, 50}));
  EXPECT_EQ(at("B"), (Rect{350, 20, 40, 100}));
}

TEST_F(Layout, AGridFillsRowsFromTheTopLeft) {
  for (const char* n : {"A", "B", "C", "D"}) child(n, {1, 1});
  layout->arrangement = UiArrangement::Grid;
  layout->cellSize = {60, 40};
  layout->spacing = {5, 5};
  layout->rebuild();  // 190 units inside the padding: three cells of 60 with spacing 5
  EXPECT_EQ(at("A"), (Rect{10, 500, 120, 80}));
  EXPECT_EQ(at("C"), (Rect{270, 500, 120, 80}));
  EXPECT_EQ(at("D"), (Rect{10, 410, 120, 80}));
  layout->columns = 1;
  layout->rebuild();
  EXPECT_EQ(at("B"), (Rect{10, 410, 120, 80}));
}

TEST_F(Layout, RebuildsByItselfAtTheEndOfTheFrameWhenChildrenChange) {
  child("A", {50, 25});
  UiRect& b = child("B", {50, 25});
  frames(1);
  EXPECT_EQ(at("B"), (Rect{10, 480, 100, 50}));
  b.transform().setSiblingIndex(0);
  frames(1);
  EXPECT_EQ(at("B"), (Rect{10, 530, 100, 50}));
  panel->findChild("A")->getComponent<UiRect>()->setSize({50, 50});
  child("C", {10, 10});
  frames(1);
  EXPECT_EQ(at("C"), (Rect{10, 410, 20, 20}));
}

}  // namespace
}  // namespace qv::testing
