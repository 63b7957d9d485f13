/*
 * Checks the views of a loading screen: animated dots, a level number and a progress slider. The
 * two text views write into the UiText on their own object, the number coming from the scene
 * sequencer's fake progress. The slider view follows the running load of the sequencer, or of a
 * custom loader if one is set, and removes its object when there is no load to follow and no
 * custom loader.
 */
#include <gmock/gmock.h>

#include "platform/ui/RegisterUi.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "tests/core/SequencerFixture.h"
#include "views/RegisterViews.h"
#include "views/View_FakeSceneProgress.h"
#include "views/View_LoadingText.h"
#include "views/View_ManagerSceneSliderProgress.h"

namespace qv::testing {
namespace {

class LoadingViews : public SequencerFixture {
 protected:
  LoadingViews() {
    registerUiComponents(registry);
    registerViewsComponents(registry);
  }
  template <class View>
  View& makeOn(const std::string& name, const std::function<void(View&)>& setup = {}) {
    // The object carries both a text and a slider, so one helper serves every view here. The setup
    // runs before waking, so the view's first frame already sees its settings.
    SceneObject& o = scene().createAsleep(name);
    o.addComponent<UiText>();
    o.addComponent<UiSlider>();
    View& v = o.addComponent<View>();
    if (setup) setup(v);
    scene().wake(o);
    return v;
  }
  static std::string textOf(const Component& c) { return c.object().getComponent<UiText>()->text(); }
};

TEST_F(LoadingViews, TheLoadingTextCyclesOneToFourDotsEveryTenthOfASecond) {
  View_LoadingText& v = makeOn<View_LoadingText>("Loading");
  std::vector<std::string> seen;
  // The first frame already shows one dot. Each further tenth of a second adds one, and after four
  // dots the text wraps back to one.
  frames(1, 0.01);
  seen.push_back(textOf(v));
  for (int i = 0; i < 5; ++i) {
    advance(0.1, 0.01);
    seen.push_back(textOf(v));
  }
  EXPECT_THAT(seen, ::testing::ElementsAre("Loading.", "Loading..", "Loading...", "Loading....", "Loading.",
                                           "Loading.."));
}

TEST_F(LoadingViews, TheFakeProgressTextShowsTheLevelNumber) {
  struct Case {
    std::string prefix, suffix;
    bool showNext;
    std::string expected;
  };
  Manager_Scene& m = makeSequencer();
  frames(1);
  // The fake progress starts at 1, so four completions bring it to 5.
  for (int i = 0; i < 4; ++i) m.CompleteCurrentScene();  // fake progress 5
  ASSERT_EQ(m.fakeSceneProgress(), 5);
  // Showing the next level adds one to the progress of 5, which gives 6; without it the text shows
  // 5 itself.
  for (const Case& c : {Case{"关卡", "", true, "关卡6"}, Case{"Level ", "!", true, "Level 6!"},
                        Case{"Level ", "", false, "Level 5"}}) {
    auto& v = makeOn<View_FakeSceneProgress>("Level", [&](View_FakeSceneProgress& f) {
      // The first case leaves the texts unset and so checks the view's default prefix.
      if (c.prefix != "关卡") f.setTexts(c.prefix, c.suffix);
      f.setShowNextLevel(c.showNext);
    });
    frames(1);
    EXPECT_EQ(textOf(v), c.expected);
  }
}

TEST_F(LoadingViews, TheFakeProgressTextFollowsWhenUpdatingAndWarnsWithoutASequencer) {
  auto& lonely = makeOn<View_FakeSceneProgress>("Lonely");
  frames(1);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "Manager_Scene not found by `Lonely, text update will not work...`"));
  EXPECT_EQ(textOf(lonely), "");

  Manager_Scene& m = makeSequencer();
  auto& v = makeOn<View_FakeSceneProgress>("Level", [](View_FakeSceneProgress& f) { f.setUpdate(true); });
  frames(1);
  EXPECT_EQ(textOf(v), "关卡1");
  m.CompleteCurrentScene();
  advance(0.2);
  EXPECT_EQ(textOf(v), "关卡2");
}

TEST_F(LoadingViews, TheProgressSliderRemovesItselfWhenNothingLoads) {
  makeSequencer();
  frames(1);
  makeOn<View_ManagerSceneSliderProgress>("Progress");
  // Nothing has asked the sequencer to load, so the whole object has to be gone after these
  // frames, not just the view.
  frames(2);
  EXPECT_EQ(rt->findObject("Progress"), nullptr);
}

TEST_F(LoadingViews, TheProgressSliderFollowsTheSequencersLoad) {
  Manager_Scene& m = makeSequencer();
  frames(1);
  m.GoToCurrentScene();
  ASSERT_TRUE(m.asyncLoad());
  auto& v = makeOn<View_ManagerSceneSliderProgress>("Progress");
  // The load replaces the scene. Without this the object would go with it, and `v` and `slider`
  // would be left dangling.
  v.object().keepAcrossLoads();
  UiSlider* slider = v.object().getComponent<UiSlider>();
  std::vector<float> seen;
  // The limit of 100 frames turns a load that never finishes into a failed check instead of an
  // endless loop. The extra frame after the loop lets the slider pick up the finished load.
  for (int i = 0; i < 100 && !m.asyncLoad()->done; ++i) {
    frames(1);
    seen.push_back(slider->value());
  }
  frames(1);
  ASSERT_NE(rt->findObject("Progress"), nullptr);
  // Equal neighbours count as sorted, so the bar may stand still but must not move back.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_FLOAT_EQ(slider->value(), 1);
}

TEST_F(LoadingViews, ACustomLoaderKeepsTheSliderAndDrivesIt) {
  auto& loader = make("Loader").addComponent<Behaviour_SceneLoader>();
  // The loader has to survive the load it starts, just as the view that reads it does.
  loader.object().keepAcrossLoads();
  auto& v = makeOn<View_ManagerSceneSliderProgress>("Progress", [&](View_ManagerSceneSliderProgress& p) {
    p.setCustomSceneLoader(&loader);
  });
  v.object().keepAcrossLoads();
  frames(2);
  ASSERT_NE(rt->findObject("Progress"), nullptr);  // stays while the loader has no load
  UiSlider* slider = v.object().getComponent<UiSlider>();
  EXPECT_FLOAT_EQ(slider->value(), 0);
  loader.LoadSceneNew(1);
  // The loader has no load at first, so the pointer is tested before its `done` flag is read.
  for (int i = 0; i < 100 && !(loader.asyncLoad() && loader.asyncLoad()->done); ++i) frames(1);
  frames(1);
  EXPECT_FLOAT_EQ(slider->value(), 1);
}

}  // namespace
}  // namespace qv::testing
