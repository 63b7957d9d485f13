/*
 * Feeds finger input by hand and checks that an image follows the pointer, appears on a press and
 * hides on release. Mouse mode listens to finger 0 alone, while touch mode follows the finger that
 * came down first. A frame is run after each input change, before the image is read.
 */
#include <gtest/gtest.h>

#include "platform/input/InputState.h"
#include "platform/ui/UiImage.h"
#include "tests/views/ViewsFixture.h"
#include "views/View_EditorImageFollowInput.h"

namespace qv::testing {
namespace {

class PointerImage : public ViewsFixture {
 protected:
  PointerImage() {
    UiCanvas& canvas = makeCanvas();
    SceneObject& o = box("Pointer", canvas.object(), {0, 0}, {40, 40});
    // With the pivot in the centre, at() gives the image's middle, which can be compared directly
    // with the pointer position.
    o.getComponent<UiRect>()->pivot = {0.5f, 0.5f};
    image = &o.addComponent<UiImage>();
    image->raycastTarget = false;
    view = &o.addComponent<View_EditorImageFollowInput>();
    rect = o.getComponent<UiRect>();
  }
  InputState& input() { return rt->system<InputState>(); }
  Vec2 at() const { return rect->pivotOnScreen(); }

  UiImage* image;
  View_EditorImageFollowInput* view;
  UiRect* rect;
};

TEST_F(PointerImage, MouseModeShowsTheImageWhileTheButtonIsDownAndKeepsItUnderThePointer) {
  frames(1);
  EXPECT_EQ(view->uiImage(), image);
  input().fingerDown(0, {100, 200});
  frames(1);
  EXPECT_TRUE(image->enabled());
  EXPECT_EQ(at(), (Vec2{100, 200}));
  input().fingerMove(0, {300, 450});
  frames(1);
  EXPECT_EQ(at(), (Vec2{300, 450}));
  // The release carries a new position: the image hides but still moves there.
  input().fingerUp(0, Vec2{310, 460});
  frames(1);
  EXPECT_FALSE(image->enabled());
  EXPECT_EQ(at(), (Vec2{310, 460}));
  frames(2);
  EXPECT_FALSE(image->enabled()) << "nothing changes while the button is up";
  EXPECT_EQ(at(), (Vec2{310, 460}));
}

TEST_F(PointerImage, TouchModeFollowsTheFirstFingerWhateverItsNumber) {
  view->setUseTouchInput(true);
  // Hidden beforehand, so that its being enabled later can only come from the touch.
  image->setEnabled(false);
  frames(1);
  input().fingerDown(4, {50, 60});
  frames(1);
  EXPECT_TRUE(image->enabled());
  EXPECT_EQ(at(), (Vec2{50, 60}));
  input().fingerDown(0, {900, 900});  // a second finger does not take over
  input().fingerMove(4, {70, 80});
  frames(1);
  EXPECT_EQ(at(), (Vec2{70, 80}));
  // Finger 0 is still down at (900, 900), yet the image hides and stays at (70, 80) instead of
  // jumping to it.
  input().fingerUp(4);
  frames(1);
  EXPECT_FALSE(image->enabled());
  EXPECT_EQ(at(), (Vec2{70, 80}));
}

TEST_F(PointerImage, WithNoFingerNothingChanges) {
  view->setUseTouchInput(true);
  Vec2 before = at();
  frames(3);
  // Having no finger is not treated as a release, so the image stays visible.
  EXPECT_TRUE(image->enabled());
  EXPECT_EQ(at(), before);
}

TEST_F(PointerImage, MouseModeIgnoresOtherFingers) {
  Vec2 before = at();
  frames(1);
  input().fingerDown(3, {500, 500});
  frames(1);
  EXPECT_EQ(at(), before);
}

}  // namespace
}  // namespace qv::testing
