/*
 * Drives sliders, toggles and buttons through their setters and through simulated pointers, and
 * checks which events they raise. The fixtures build a canvas with widgets at known pixel
 * rectangles and attach listeners that record values or count clicks. A pointer goes down, may
 * move, and goes up under one id, and that id links the release to the widget that was pressed.
 * Expected values follow from where the pointer is inside a rectangle, so changing a size or
 * position in a fixture changes the numbers in its tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/UiButton.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiToggle.h"
#include "tests/platform/ui/UiFixture.h"

namespace qv::testing {
namespace {

// The slider is 200 pixels wide for the range 0 to 10, so 20 pixels make one unit. The listener is
// attached after the range is set, which leaves values to the actions of the test.
class Slider : public UiFixture {
 protected:
  Slider() {
    canvas = &makeCanvas("Canvas");
    slider = &widget<UiSlider>("Slider", canvas->object(), {0, 0}, {200, 20});
    slider->setMaxValue(10);
    slider->OnValueChanged.addListener(recorder(values));
  }
  UiCanvas* canvas;
  UiSlider* slider;
  std::vector<float> values;
};

TEST_F(Slider, ClampsAndNotifiesOnlyRealChanges) {
  slider->setValue(5);
  slider->setValue(5);
  slider->setValue(20);  // clamped to 10
  slider->setValue(30);  // still 10: no change
  EXPECT_EQ(values, (std::vector<float>{5, 10}));
  // A silent set still changes the stored value, and later sets are compared with it.
  slider->setValueWithoutNotify(3);
  EXPECT_FLOAT_EQ(slider->value(), 3);
  EXPECT_EQ(values.size(), 2u);

  slider->wholeNumbers = true;
  // 2.6 rounds to 3, the value set silently above, so no event follows; 7.4 then becomes 7.
  slider->setValue(2.6f);  // rounds to the value it already has
  slider->setValue(7.4f);
  slider->setMinValue(8);  // the value is pulled into range, which is a change
  EXPECT_EQ(values, (std::vector<float>{5, 10, 7, 8}));
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0);

  // NaN cannot be clamped into a range, so the old value stays, with a warning and no event.
  slider->setValue(std::nanf(""));
  EXPECT_FLOAT_EQ(slider->value(), 8);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "The slider on Slider was given a value that is not a number; its value is kept"));
  EXPECT_EQ(values.size(), 4u);
}

TEST_F(Slider, FollowsThePointerAndShowsTheValueInItsFill) {
  SceneObject& fillObject = box("Fill", slider->object(), {0, 0}, {0, 0});
  slider->fillRect = fillObject.getComponent<UiRect>();
  slider->fillRect->stretchToParent();
  // The press alone sets the value: 50 of 200 pixels is 2.5.
  ui().pointerDown(1, {50, 10});
  ui().pointerMove(1, {150, 12});  // past the drag threshold
  // The pointer has left the slider but still belongs to it, and the value is clamped to 10. The
  // release at the same spot adds no event.
  ui().pointerMove(1, {400, 12});  // beyond the end
  ui().pointerUp(1, {400, 12});
  EXPECT_EQ(values, (std::vector<float>{2.5f, 7.5f, 10}));
  // A silent set still has to move the fill: a quarter of 200 pixels is 50.
  slider->setValueWithoutNotify(2.5f);
  EXPECT_EQ(slider->fillRect->screenRect(), (Rect{0, 0, 50, 20}));

  slider->direction = UiSliderDirection::RightToLeft;
  slider->setValue(7.5f);
  // Filled from the right, 7.5 of 10 covers 150 pixels and so starts at x = 50.
  EXPECT_EQ(slider->fillRect->screenRect(), (Rect{50, 0, 150, 20}));
}

TEST_F(Slider, IgnoresThePointerWhileNotInteractable) {
  slider->interactable = false;
  ui().pointerDown(1, {50, 10});
  ui().pointerUp(1, {50, 10});
  EXPECT_TRUE(values.empty());
}

class Toggle : public UiFixture {
 protected:
  Toggle() { canvas = &makeCanvas("Canvas"); }
  UiToggle& toggleAt(const std::string& name, float x, std::vector<bool>& events) {
    auto& t = widget<UiToggle>(name, canvas->object(), {x, 0}, {100, 100});
    t.OnValueChanged.addListener(recorder(events));
    return t;
  }
  UiCanvas* canvas;
};

TEST_F(Toggle, RaisesOnlyOnChangesAndShowsItsGraphic) {
  std::vector<bool> events;
  UiToggle& t = toggleAt("Sound", 0, events);
  auto& check = widget<UiImage>("Check", t.object(), {0, 0}, {10, 10});
  t.graphic = &check;
  t.setIsOnWithoutNotify(true);  // how a view shows a stored setting before it listens
  EXPECT_TRUE(check.enabled());
  // Already on, so no event; the two taps then give false and true.
  t.setIsOn(true);
  tap({50, 50});
  tap({50, 50});
  EXPECT_EQ(events, (std::vector<bool>{false, true}));
  EXPECT_TRUE(t.isOn());
  t.interactable = false;
  tap({50, 50});
  // Not being interactable blocks toggle() from code as well as the tap.
  t.toggle();
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(Toggle, AGroupKeepsExactlyOneOn) {
  auto& group = canvas->object().addComponent<UiToggleGroup>();
  std::vector<bool> a, b;
  UiToggle& first = toggleAt("A", 0, a);
  UiToggle& second = toggleAt("B", 200, b);
  first.setGroup(&group);
  second.setGroup(&group);
  first.setIsOn(true);
  // This tap lands on B, which spans x from 200 to 300. Turning B on makes the group turn A off,
  // and A raises its own event for that.
  tap({250, 50});
  EXPECT_EQ(a, (std::vector<bool>{true, false}));
  EXPECT_EQ(b, (std::vector<bool>{true}));
  // The last toggle that is on stays on, unless the group allows none.
  tap({250, 50});
  EXPECT_TRUE(second.isOn());
  group.allowSwitchOff = true;
  tap({250, 50});
  EXPECT_FALSE(second.isOn());
  EXPECT_FALSE(group.anyOn());
}

class Button : public UiFixture {
 protected:
  Button() {
    canvas = &makeCanvas("Canvas");
    ok = &widget<UiButton>("Ok", canvas->object(), {100, 100}, {200, 100});
    cancel = &widget<UiButton>("Cancel", canvas->object(), {400, 100}, {200, 100});
    ok->OnClick.addListener(counter(okClicks));
    cancel->OnClick.addListener(counter(cancelClicks));
  }
  // Moves to the release point before lifting, so the button can notice that the pointer slid
  // away.
  void press(Vec2 down, Vec2 up) {
    ui().pointerDown(7, down);
    ui().pointerMove(7, up);
    ui().pointerUp(7, up);
  }
  UiCanvas* canvas;
  UiButton* ok;
  UiButton* cancel;
  int okClicks = 0, cancelClicks = 0;
};

TEST_F(Button, ClicksOnlyWhenReleasedOverTheButtonThatWasPressed) {
  press({150, 150}, {160, 140});  // a small wobble stays a click
  EXPECT_EQ(okClicks, 1);
  press({150, 150}, {900, 900});  // slid off
  press({900, 900}, {150, 150});  // slid on
  press({150, 150}, {450, 150});  // released over another button
  EXPECT_EQ(okClicks, 1);
  EXPECT_EQ(cancelClicks, 0);
  // A press that slid off must leave nothing behind that spoils the next click.
  press({150, 150}, {900, 900});
  press({150, 150}, {150, 150});
  EXPECT_EQ(okClicks, 2);
}

TEST_F(Button, ANonInteractableButtonCatchesThePointerAndDoesNothing) {
  // A panel below both buttons would take the pointer if the button let it through.
  auto& panel = widget<UiButton>("Panel", canvas->object(), {0, 0}, {1080, 1920});
  // The panel was added last and would lie on top; index 0 puts it beneath both buttons.
  panel.transform().setSiblingIndex(0);
  int panelClicks = 0;
  panel.OnClick.addListener(counter(panelClicks));
  ok->interactable = false;
  press({150, 150}, {150, 150});
  // The group blocks the button on its own object, which must go on catching the pointer just as
  // ok does.
  auto& group = cancel->object().addComponent<UiGroup>();
  group.interactable = false;
  press({450, 150}, {450, 150});
  EXPECT_EQ(okClicks + cancelClicks + panelClicks, 0);

  // Disabled, the button is gone from the pointer's way.
  ok->setEnabled(false);
  press({150, 150}, {150, 150});
  EXPECT_EQ(panelClicks, 1);
}

TEST_F(Button, AClickThatDestroysTheButtonIsSafe) {
  // This listener runs after the counting one from the fixture and destroys the button while its
  // click is still being raised. The ok pointer must not be used after the press.
  ok->OnClick.addListener(Delegate<void()>::lambda([this] { ok->object().destroy(); }));
  press({150, 150}, {150, 150});
  EXPECT_EQ(okClicks, 1);
  EXPECT_EQ(rt->findObject("Canvas/Ok"), nullptr);
  press({150, 150}, {150, 150});
  EXPECT_FALSE(ui().isOverUi({150, 150}));
}

}  // namespace
}  // namespace qv::testing
