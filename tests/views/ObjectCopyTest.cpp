/*
 * Checks ObjectCopy::copy, which duplicates an object with its children and components. The copy
 * becomes the last child of the given parent and keeps the local placement, the layer and the
 * active and enabled flags. References between parts of the tree are redirected to the matching
 * parts of the copy, while references leading out of it stay as they are. Fields are carried over
 * only for types that have a description.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "tests/views/ViewsFixture.h"
#include "platform/scenes/ObjectCopy.h"
#include "views/View_ScaleFadeUIImage.h"

namespace qv::testing {
namespace {

class Copy : public ViewsFixture {};

TEST_F(Copy, TakesTheTreeWithFieldsAndPointsInnerReferencesAtItsOwnParts) {
  SceneObject& parent = make("Parent");
  SceneObject& outside = make("Outside");
  SceneObject& source = make("Slider", &parent.transform());
  source.transform().setLocalPosition({1, 2, 3});
  source.transform().setLocalScale({2, 2, 2});
  source.setLayer(5);
  auto& slider = source.addComponent<UiSlider>();
  // Neither value is the slider's default, so a copy that was merely created afresh would fail the
  // checks below.
  slider.setMinValue(-4);
  slider.setValue(-1);
  SceneObject& fill = make("Fill", &source.transform());
  // This refers to a component on a child, so the copy must match up components as well as
  // objects.
  slider.fillRect = &fill.addComponent<UiRect>();
  auto& image = fill.addComponent<UiImage>();
  image.color = {0.5f, 0.25f, 1, 1};
  // A disabled component and an inactive object are separate flags, and the copy has to keep both.
  image.setEnabled(false);
  SceneObject& hidden = make("Hidden", &source.transform());
  hidden.setActive(false);
  // A view that refers out of the tree and a hook whose listener is inside it.
  source.addComponent<View_ScaleFadeUIImage>().setCloneTarget(&outside);
  slider.OnValueChanged.addAuthored({&fill, "", "SetActive", {}, false, {}});

  SceneObject& copy = ObjectCopy::copy(source, &parent.transform());
  EXPECT_EQ(copy.transform().parent(), &parent.transform());
  EXPECT_EQ(parent.transform().children().back(), &copy.transform());
  EXPECT_EQ(copy.transform().localPosition(), (Vec3{1, 2, 3}));
  EXPECT_EQ(copy.transform().localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(copy.layer(), 5);

  auto* copiedSlider = copy.getComponent<UiSlider>();
  ASSERT_NE(copiedSlider, nullptr);
  // Without this, a result that shared the source's slider would pass the value checks that
  // follow.
  EXPECT_NE(copiedSlider, &slider);
  EXPECT_EQ(copiedSlider->minValue(), -4);
  EXPECT_EQ(copiedSlider->value(), -1);
  SceneObject* copiedFill = copy.findChild("Fill");
  ASSERT_NE(copiedFill, nullptr);
  EXPECT_EQ(copiedSlider->fillRect.get(), copiedFill->getComponent<UiRect>());
  ASSERT_EQ(copiedSlider->OnValueChanged.authoredCount(), 1);
  // If the listener still aimed at the source's Fill, moving the copied slider would switch the
  // wrong object.
  EXPECT_EQ(copiedSlider->OnValueChanged.authored()[0].target.get(), copiedFill);
  EXPECT_EQ(copiedSlider->OnValueChanged.authored()[0].operation, "SetActive");

  auto* copiedImage = copiedFill->getComponent<UiImage>();
  EXPECT_EQ(copiedImage->color, image.color);
  EXPECT_FALSE(copiedImage->enabled());
  EXPECT_FALSE(copy.findChild("Hidden")->activeSelf());
  EXPECT_EQ(copy.getComponent<View_ScaleFadeUIImage>()->cloneTarget(), &outside) << "outer references are kept";
}

TEST_F(Copy, ATypeWithoutADescriptionIsCopiedWithItsDefaults) {
  // A type local to this test has no description, so the copy gets the component but not its 9:
  // the value falls back to 1, and one warning is logged.
  struct Plain : Component {
    int value = 1;
  };
  SceneObject& source = make("Source");
  source.addComponent<Plain>().value = 9;
  SceneObject& copy = ObjectCopy::copy(source, nullptr);
  ASSERT_NE(copy.getComponent<Plain>(), nullptr);
  EXPECT_EQ(copy.getComponent<Plain>()->value, 1);
  EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace qv::testing
