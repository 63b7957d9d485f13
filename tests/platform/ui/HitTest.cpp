#include <gtest/gtest.h>

#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPointerEvents.h"
#include "platform/ui/UiText.h"
#include "tests/platform/ui/UiFixture.h"

namespace qv::testing {
namespace {

class HitTesting : public UiFixture {
 protected:
  // A full-screen image on its own canvas.
  UiImage& layer(const std::string& name, int sortOrder, Transform* parent = nullptr) {
    UiCanvas& c = makeCanvas(name, sortOrder, parent);
    if (parent) c.object().addComponent<UiRect>().stretchToParent();
    return widget<UiImage>(name + "Image", c.object(), {0, 0}, {1080, 1920});
  }
  std::string hitName(Vec2 at = {500, 500}) {
    UiWidget* w = ui().hitTest(at);
    return w ? w->object().name() : "nothing";
  }
};

TEST_F(HitTesting, CanvasSortOrderThenNestedLayers) {
  UiImage& low = layer("Low", 0);
  layer("High", 1);
  EXPECT_EQ(hitName(), "HighImage");
  // A nested canvas without its own sorting draws in place: still under High.
  layer("Inline", 9, &low.object().parent()->transform());
  EXPECT_EQ(hitName(), "HighImage");
  // With its own sorting it is a layer of its own.
  UiImage& own = layer("Own", 5, &low.object().transform());
  own.canvas()->overrideSorting = true;
  EXPECT_EQ(hitName(), "OwnImage");
  // Equal orders: the nested layer stays above its parent canvas.
  own.canvas()->sortOrder = 0;
  rt->findObject("High")->getComponent<UiCanvas>()->sortOrder = -1;
  EXPECT_EQ(hitName(), "OwnImage");
  // Hiding the parent canvas hides the layers inside it.
  low.canvas()->setEnabled(false);
  EXPECT_EQ(hitName(), "HighImage");
}

TEST_F(HitTesting, LaterSiblingsAndChildrenAreOnTop) {
  UiCanvas& c = makeCanvas("Canvas");
  auto& back = widget<UiImage>("Back", c.object(), {0, 0}, {1000, 1000});
  widget<UiImage>("Front", c.object(), {0, 0}, {600, 600});
  widget<UiImage>("Child", back.object(), {0, 0}, {100, 100});
  EXPECT_EQ(hitName({50, 50}), "Front");
  EXPECT_EQ(hitName({700, 700}), "Back");
  back.transform().setSiblingIndex(1);
  EXPECT_EQ(hitName({50, 50}), "Child");
  EXPECT_EQ(hitName({500, 500}), "Back");
  EXPECT_EQ(hitName({1050, 50}), "nothing");
}

TEST_F(HitTesting, WhatThePointerPassesThrough) {
  UiCanvas& c = makeCanvas("Canvas");
  widget<UiImage>("Floor", c.object(), {0, 0}, {1080, 1920});
  auto& overlay = widget<UiImage>("Overlay", c.object(), {0, 0}, {1080, 1920});
  auto& label = widget<UiText>("Label", c.object(), {0, 0}, {1080, 1920});
  (void)label;  // labels are not raycast targets by default
  overlay.raycastTarget = false;
  EXPECT_EQ(hitName(), "Floor");
  overlay.raycastTarget = true;
  overlay.setEnabled(false);
  EXPECT_EQ(hitName(), "Floor");
  overlay.setEnabled(true);
  overlay.object().setActive(false);
  EXPECT_EQ(hitName(), "Floor");
  overlay.object().setActive(true);
  overlay.object().addComponent<UiGroup>().blocksPointer = false;
  EXPECT_EQ(hitName(), "Floor");
  // A widget without a rectangle cannot be hit.
  make("Loose", &c.transform()).addComponent<UiImage>();
  EXPECT_EQ(hitName(), "Floor");
  c.object().setActive(false);
  EXPECT_FALSE(ui().isOverUi({500, 500}));
  EXPECT_FALSE(ui().pointerDown(1, {500, 500}));
}

TEST_F(HitTesting, APressGoesToTheNearestWidgetThatTakesPointers) {
  UiCanvas& c = makeCanvas("Canvas");
  auto& pad = widget<UiPointerEvents>("Pad", c.object(), {0, 0}, {400, 400});
  widget<UiImage>("Icon", pad.object(), {100, 100}, {50, 50});
  std::vector<std::string> seen;
  auto note = [&](EventHook<>& hook, std::string what) {
    hook.addListener(Delegate<void()>::lambda([&seen, &pad, what] {
      seen.push_back(what + " " + std::to_string(int(pad.lastPointer().delta.x)));
    }));
  };
  note(pad.OnPointerDown, "down");
  note(pad.OnDragBegin, "begin");
  note(pad.OnDrag, "drag");
  note(pad.OnPointerUp, "up");
  note(pad.OnClick, "click");
  note(pad.OnDragEnd, "end");
  EXPECT_TRUE(ui().pointerDown(3, {120, 120}));  // on the icon, which takes no pointers itself
  ui().pointerMove(3, {125, 120});               // within the drag threshold
  ui().pointerMove(3, {145, 120});
  ui().pointerUp(3, {150, 120});
  EXPECT_EQ(seen, (std::vector<std::string>{"down 0", "begin 20", "drag 20", "up 5", "click 5", "end 5"}));
}

}  // namespace
}  // namespace qv::testing
