// The hold zone counted down by the physics' own overlap delivery, and its
// countdown view.
#include <gmock/gmock.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "tests/views/ViewsFixture.h"
#include "views/Behaviour_HoldTrigger.h"
#include "views/View_HoldTrigger.h"

namespace qv::testing {
namespace {

// The count is captured by reference, so the integer must outlive every event the delegate is
// added to. The tests pass fixture members.
Delegate<void()> counter(int& count) {
  return Delegate<void()>::lambda([&count] { ++count; });
}

class HoldTrigger : public ViewsFixture {
 protected:
  // The object is built asleep so that the box size, the trigger flag and the hold time are all
  // set before it wakes. The listeners are added after waking but before any frame has run, so
  // they miss no start.
  Behaviour_HoldTrigger& zone(float seconds, bool autoReset) {
    SceneObject& o = scene().createAsleep("Zone");
    o.addComponent<BoxCollider>().setSize({2, 2, 2});
    o.getComponent<BoxCollider>()->setTrigger(true);
    auto& z = o.addComponent<Behaviour_HoldTrigger>();
    z.configure(seconds, autoReset, true);
    scene().wake(o);
    z.OnStart.addListener(counter(starts));
    z.OnTrigger.addListener(counter(triggers));
    return z;
  }
  SceneObject& visitor() {
    SceneObject& o = make("Visitor");
    o.transform().setPosition({0, 0, 0});
    o.addComponent<BoxCollider>().setSize({1, 1, 1});
    o.addComponent<RigidBody>().setKinematic(true);
    rt->system<PhysicsWorld>();
    return o;
  }
  // Every frame lasts exactly one physics step, so the time is turned into a whole number of
  // steps. Adding 0.5 before the cast rounds to the nearest: a quotient of 4.9999 gives 5 steps,
  // where plain truncation would give 4.
  void stepSeconds(double seconds) { frames(int(seconds / rt->time().physicsStep + 0.5), rt->time().physicsStep); }

  int starts = 0, triggers = 0;
};

TEST_F(HoldTrigger, FiresAfterItsTimeOfPresenceAndStartsAgainAfterTheObjectLeaves) {
  Behaviour_HoldTrigger& z = zone(2, true);
  SceneObject& v = visitor();
  stepSeconds(1.5);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(triggers, 0);
  v.transform().setPosition({10, 0, 0});
  stepSeconds(0.1);
  EXPECT_FLOAT_EQ(z.remainingTime(), 2) << "leaving resets";
  v.transform().setPosition({0, 0, 0});
  // Had the first 1.5 seconds been kept, the zone would fire 0.5 seconds into this visit. Staying
  // silent through 1.9 of 2 seconds shows that the count began afresh, and the next 0.2 seconds
  // take it past the end.
  stepSeconds(1.9);
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(triggers, 0);
  stepSeconds(0.2);
  EXPECT_EQ(triggers, 1);
}

TEST_F(HoldTrigger, WithoutAutoResetItStaysAtZeroAndFiresEveryFurtherStep) {
  Behaviour_HoldTrigger& z = zone(0.5, false);
  visitor();
  stepSeconds(0.5);
  EXPECT_EQ(triggers, 1);
  // With a physics step of 0.02 seconds this is 5 more steps, each firing once: 1 + 5 = 6.
  stepSeconds(0.1);
  EXPECT_EQ(triggers, 6);
  EXPECT_FLOAT_EQ(z.remainingTime(), 0);
}

TEST_F(HoldTrigger, TheCountdownViewDrawsEachModeAndAFullImageAsEmptyWhenAsked) {
  Behaviour_HoldTrigger& z = zone(4, false);
  SceneObject& canvas = makeCanvas().object();
  auto viewOf = [&](const std::string& name, ExhibitionMode mode, bool fullIsEmpty) -> SceneObject& {
    SceneObject& o = scene().createAsleep(name, &canvas.transform());
    o.addComponent<UiRect>();
    if (mode == ExhibitionMode::Slider) o.addComponent<UiSlider>();
    else if (mode == ExhibitionMode::Image) o.addComponent<UiImage>();
    else o.addComponent<UiText>();
    o.addComponent<View_HoldTrigger>().configure(&z, mode, fullIsEmpty);
    scene().wake(o);
    return o;
  };
  SceneObject& slider = viewOf("Slider", ExhibitionMode::Slider, false);
  SceneObject& image = viewOf("Image", ExhibitionMode::Image, true);
  SceneObject& remaining = viewOf("Remaining", ExhibitionMode::TextRemainingAndTotal, false);
  frames(1);
  // 4 - 1.4 leaves 2.6 seconds: the slider shows 0.65, the reversed image 0.35, and the text reads
  // 3, so the fraction is not cut off. No frame runs before the checks, so the views have to
  // follow this call itself.
  z.AddTimeProgress(1.4f);
  EXPECT_FLOAT_EQ(slider.getComponent<UiSlider>()->value(), 2.6f / 4);
  EXPECT_FLOAT_EQ(image.getComponent<UiImage>()->fillAmount(), 1 - 2.6f / 4);
  EXPECT_EQ(remaining.getComponent<UiText>()->text(), "3 / 4");
  // More than the 2.6 seconds left, so the time stops at 0 instead of going negative. The reversed
  // fill would then be 1 - 0 / 4 = 1, and it is this full image that is drawn as 0.
  z.AddTimeProgress(3);
  EXPECT_FLOAT_EQ(image.getComponent<UiImage>()->fillAmount(), 0) << "a full image is shown empty";
  EXPECT_EQ(remaining.getComponent<UiText>()->text(), "0 / 4");
}

}  // namespace
}  // namespace qv::testing
