// A progression drawn as a slider, a filled image or a text, found by id from
// the hub's update notification.
#include <gmock/gmock.h>

#include "platform/ui/RegisterUi.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "progression/View_Progression.h"
#include "tests/progression/ProgressionFixture.h"

namespace qv::testing {
namespace {

using Type = LevelProgressAutoType;

class ProgressionView : public ProgressionFixture {
 protected:
  ProgressionView() { registerUiComponents(registry); }

  // The object stays asleep until it has both its widget and a configured view, so the view never
  // wakes without its mode, its id or something to draw on.
  template <class Widget>
  View_Progression& view(ExhibitionMode mode, const std::string& id, bool currentAsLevel = false) {
    SceneObject& o = scene().createAsleep("View");
    o.addComponent<Widget>();
    o.addComponent<View_Progression>().configure(mode, id, currentAsLevel);
    scene().wake(o);
    return *o.getComponent<View_Progression>();
  }
  static std::string textOf(View_Progression& v) { return v.object().getComponent<UiText>()->text(); }
  static float sliderOf(View_Progression& v) { return v.object().getComponent<UiSlider>()->value(); }
};

TEST_F(ProgressionView, AViewNamedByIdWaitsForItsProgressionAndIgnoresOthers) {
  View_Progression& v = view<UiText>(ExhibitionMode::TextCurrent, "xp");
  // No progression exists yet, so the view must get through whole frames without one.
  frames(2);
  EXPECT_EQ(v.progression(), nullptr);
  Behaviour_Progression& other = progression("coins", list(Type::NONE, {100}));
  EXPECT_EQ(v.progression(), nullptr);
  Behaviour_Progression& xp = progression("xp", list(Type::NONE, {100}));
  // The view was made first and still finds its progression, within the one frame that the fixture
  // runs when creating it.
  EXPECT_EQ(v.progression(), &xp);
  xp.AddProgress(int64_t(7));
  other.AddProgress(int64_t(50));
  EXPECT_EQ(textOf(v), "7");
}

TEST_F(ProgressionView, ASliderJumpsDownAfterALevelUpAndAnimatesUp) {
  Behaviour_Progression& p = progression("xp", list(Type::NONE, {100, 100, 100}));
  View_Progression& v = view<UiSlider>(ExhibitionMode::Slider, "xp");
  p.AddProgress(int64_t(80));
  // Long enough for the slider to finish its way up to 80 / 100.
  advance(0.2);
  EXPECT_NEAR(sliderOf(v), 0.8f, 1e-5f);

  p.AddProgress(int64_t(30));  // level 2 at 10 of 100
  // Read without any time passing: 80 + 30 passes the 100 of level 1, and the drop from 0.8 to 0.1
  // is immediate.
  EXPECT_NEAR(sliderOf(v), 0.1f, 1e-5f);

  p.AddProgress(int64_t(20));
  // A rise within the level does not show at once. It is under way after 0.05 s and has reached 30
  // / 100 after 0.15 s in total.
  EXPECT_NEAR(sliderOf(v), 0.1f, 1e-5f);
  advance(0.05);
  EXPECT_GT(sliderOf(v), 0.1f);
  EXPECT_LT(sliderOf(v), 0.3f);
  advance(0.1);
  EXPECT_NEAR(sliderOf(v), 0.3f, 1e-5f);
}

TEST_F(ProgressionView, TheTextModesAt35Of100) {
  struct Case {
    ExhibitionMode mode;
    bool asLevel;
    const char* text;
  };
  Behaviour_Progression& p = progression("xp", list(Type::NONE, {10, 100}));
  p.AddProgress(int64_t(45));  // level 2, 35 of 100
  for (const Case& c : {Case{ExhibitionMode::TextRemaining, false, "65"}, Case{ExhibitionMode::TextCurrent, false, "35"},
                        Case{ExhibitionMode::TextCurrent, true, "2"},
                        Case{ExhibitionMode::TextRemainingAndTotal, false, "65 / 100"},
                        Case{ExhibitionMode::TextCurrentAndTotal, false, "35 / 100"}}) {
    View_Progression& v = view<UiText>(c.mode, "xp", c.asLevel);
    // Adding zero points leaves the numbers alone and serves as an update for the view just made,
    // which did not exist when the 45 points came in.
    p.AddProgress(int64_t(0));
    EXPECT_EQ(textOf(v), c.text);
    // Each view is removed, and a frame run, before the next one is made for the same progression.
    rt->destroy(v.object());
    frames(1);
  }
}

// At the end of a plain list nothing more is required: the bar is shown full.
TEST_F(ProgressionView, ALevelWithoutARequirementIsDrawnFull) {
  Behaviour_Progression& p = progression("xp", list(Type::NONE, {10}));
  // Level 1 takes 10, which leaves 5 points in level 2 with a requirement of 0. A plain share
  // would divide by zero here.
  p.AddProgress(int64_t(15));
  ASSERT_EQ(p.nextLevelProgressRequired(), 0);
  View_Progression& image = view<UiImage>(ExhibitionMode::Image, "xp");
  View_Progression& slider = view<UiSlider>(ExhibitionMode::Slider, "xp");
  // Both views were made after the 15 points were added, so one more point gives them an update to
  // draw.
  p.AddProgress(int64_t(1));
  advance(0.2);
  // The image fills to 1 as the slider does, although the level has no total to measure against.
  EXPECT_FLOAT_EQ(image.object().getComponent<UiImage>()->fillAmount(), 1);
  EXPECT_FLOAT_EQ(sliderOf(slider), 1);
}

}  // namespace
}  // namespace qv::testing
