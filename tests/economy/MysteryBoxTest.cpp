/*
 * Checks a box whose fill level is kept in the preferences and shown by a slider and a percent
 * text. A change is stored at once, while the displayed value is animated towards it and the full
 * or not-full event comes when the animation ends. Tests therefore compare the stored value
 * straight away and the widgets and counters after running time.
 */
#include <gmock/gmock.h>

#include "economy/View_MysteryBox.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "tests/economy/EconomyFixture.h"

namespace qv::testing {
namespace {

class MysteryBox : public EconomyFixture {
 protected:
  View_MysteryBox& makeBox(float startValue, float targetValue, bool updateOnStart = false) {
    slider = &make("Slider").addComponent<UiSlider>();
    percent = &make("Percent").addComponent<UiText>();
    return makeConfigured<View_MysteryBox>("Box", [&](View_MysteryBox& b) {
      b.SAVE_KEY = "box";
      b.configure(updateOnStart, 0.25f, startValue, targetValue);
      b.setWidgets(slider, percent);
      b.OnFull.addListener(counter(full));
      b.OnNotFull.addListener(counter(notFull));
    });
  }
  UiSlider* slider = nullptr;
  UiText* percent = nullptr;
  int full = 0, notFull = 0;
};

TEST_F(MysteryBox, FillingPastFullStoresOneAnimatesFromTheStartValueAndAnnouncesFull) {
  // Must be stored before the box is made, because the box takes its target from the entry instead
  // of from the configured 0.
  Prefs::store().setFloat("box", 0.9f);
  View_MysteryBox& box = makeBox(0.2f, 0);
  EXPECT_FLOAT_EQ(box.targetValue(), 0.9f);
  EXPECT_FLOAT_EQ(slider->value(), 0.9f);
  // 0.9 + 0.25 would be 1.15; the stored value stops at 1.
  box.AddValue(0.25f);
  EXPECT_FLOAT_EQ(Prefs::store().getFloat("box"), 1);
  frames(1, 0.01);
  EXPECT_GE(box.currentValue(), 0.2f);
  EXPECT_LT(box.currentValue(), 0.5f);  // from the start value, not from 0.9
  // Neither event may come while the animation is still running.
  EXPECT_EQ(full + notFull, 0);
  advance(0.3);
  EXPECT_FLOAT_EQ(box.currentValue(), 1);
  EXPECT_FLOAT_EQ(slider->value(), 1);
  EXPECT_EQ(percent->text(), "100%");
  EXPECT_EQ(full, 1);
  EXPECT_EQ(notFull, 0);
}

TEST_F(MysteryBox, AnUnwrittenKeyStartsAtTheEditorValueAndEndsNotFull) {
  View_MysteryBox& box = makeBox(0, 0.3f, true);
  EXPECT_FLOAT_EQ(Prefs::store().getFloat("box"), 0.3f);  // written by the update on enable
  advance(0.3);
  EXPECT_FLOAT_EQ(box.currentValue(), 0.3f);
  EXPECT_EQ(percent->text(), "30%");
  EXPECT_EQ(notFull, 1);
  EXPECT_EQ(full, 0);
}

TEST_F(MysteryBox, ResetStoresZeroAndLeavesTheWidgetsUntilTheNextUpdate) {
  Prefs::store().setFloat("box", 0.6f);
  View_MysteryBox& box = makeBox(0, 0);
  box.Reset();
  EXPECT_FLOAT_EQ(box.targetValue(), 0);
  // The fallback of -1 tells a stored zero from a missing entry.
  EXPECT_FLOAT_EQ(Prefs::store().getFloat("box", -1), 0);
  EXPECT_FLOAT_EQ(slider->value(), 0.6f);
  box.AddValue(-0.5f);  // no lower bound
  EXPECT_FLOAT_EQ(Prefs::store().getFloat("box"), -0.5f);
}

}  // namespace
}  // namespace qv::testing
