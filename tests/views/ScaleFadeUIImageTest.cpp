/*
 * Checks an effect that plays on a temporary copy of a hidden object. Each Play makes a copy
 * beside the original, switches it on, takes the colour of a reference image if one is set, then
 * scales it up and fades it out before destroying it. The original is never animated, so plays may
 * overlap. With the default timing 0.25 seconds falls within an animation and 0.55 seconds after
 * its end.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiImage.h"
#include "tests/views/ViewsFixture.h"
#include "views/View_ScaleFadeUIImage.h"

namespace qv::testing {
namespace {

class PopEffect : public ViewsFixture {
 protected:
  PopEffect() {
    UiCanvas& canvas = makeCanvas();
    holder = &box("Holder", canvas.object(), {10, 10}, {300, 300});
    // The hidden original that every pop copies.
    target = &box("Star", *holder, {20, 30}, {40, 40});
    target->setActive(false);
    pop = &make("Pop").addComponent<View_ScaleFadeUIImage>();
    pop->setCloneTarget(target);
  }
  // Lists the live copies. The original is left out, and so are objects waiting to be destroyed,
  // which may still hang under the holder.
  std::vector<SceneObject*> copies() const {
    std::vector<SceneObject*> out;
    for (Transform* t : holder->transform().children())
      if (&t->object() != target && !t->object().destroyPending()) out.push_back(&t->object());
    return out;
  }

  SceneObject* holder;
  SceneObject* target;
  View_ScaleFadeUIImage* pop;
};

TEST_F(PopEffect, ACopyGrowsAndFadesBesideTheOriginalThenGoes) {
  auto& image = target->addComponent<UiImage>();
  image.color = {1, 0, 0, 1};
  auto& reference = make("Reference").addComponent<UiImage>();
  // The reference differs from the original in both hue and opacity, so the copy's colour shows
  // which one was used.
  reference.color = {0, 0, 1, 0.8f};
  pop->setImgColorReference(&reference);

  pop->Play();
  ASSERT_EQ(copies().size(), 1u);
  SceneObject& copy = *copies()[0];
  UiImage& copyImage = *copy.getComponent<UiImage>();
  EXPECT_TRUE(copy.activeSelf());
  EXPECT_EQ(copy.getComponent<UiRect>()->anchoredPosition, (Vec2{20, 30})) << "placed where the original is";
  EXPECT_EQ(copyImage.color, (Color{0, 0, 1, 0.8f}));

  advance(0.25);
  // Only the range is checked, so the test holds whatever curve the animation follows.
  Vec3 half = copy.transform().localScale();
  EXPECT_GT(half.x, 1);
  EXPECT_LT(half.x, 2);
  EXPECT_GT(copyImage.color.a, 0);
  EXPECT_LT(copyImage.color.a, 0.8f);
  EXPECT_EQ(copyImage.color.b, 1) << "only the opacity fades";

  // The Ref becomes empty once the object is destroyed. The plain reference `copy` must not be
  // used after the next advance.
  Ref<SceneObject> gone = &copy;
  advance(0.3);
  EXPECT_FALSE(gone);
  EXPECT_TRUE(copies().empty());
  EXPECT_FALSE(target->activeSelf()) << "the original stays as it was";
  EXPECT_EQ(target->transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(image.color, (Color{1, 0, 0, 1}));
}

TEST_F(PopEffect, PlaysOverlapAndEachCopyLivesForItsOwnAnimation) {
  target->addComponent<UiImage>();
  pop->Play();
  // The second play starts at 0.3 seconds. At 0.55 the first copy is gone and the second is 0.25
  // into its animation; at 0.85 that one has ended too.
  advance(0.3);
  pop->Play();
  EXPECT_EQ(copies().size(), 2u);
  advance(0.25);
  EXPECT_EQ(copies().size(), 1u);
  advance(0.3);
  EXPECT_TRUE(copies().empty());
}

TEST_F(PopEffect, ACopyWithoutAnImageOnlyScales) {
  // Z goes from 1 to 1, so it must stand still while X grows towards 3.
  pop->setTargetScale({3, 3, 1});
  pop->Play();
  ASSERT_EQ(copies().size(), 1u);
  Ref<SceneObject> copy = copies()[0];
  advance(0.25);
  EXPECT_GT(copy->transform().localScale().x, 1);
  EXPECT_LT(copy->transform().localScale().x, 3);
  EXPECT_EQ(copy->transform().localScale().z, 1);
  advance(0.3);
  EXPECT_FALSE(copy);
  // A target without an image is a valid use, so nothing may be logged.
  EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0);
}

TEST_F(PopEffect, NoCloneTargetIsReported) {
  pop->setCloneTarget(nullptr);
  pop->Play();
  EXPECT_TRUE(log.contains(LogLevel::Error, "View_ScaleFadeUIImage on Pop has no clone target to play"));
}

}  // namespace
}  // namespace qv::testing
