/*
 * Sends ad requests from buttons, components and direct calls through the static slots of
 * `QorvaAds` to a development adapter, then checks which placement arrives and which outcome
 * callbacks run. The placements and callbacks are static, so every button and component in a test
 * works on the same state and the last writer decides. A typical test installs an adapter,
 * subscribes, triggers a show and then runs frames, because outcomes do not arrive inside the
 * call.
 */
#include <gtest/gtest.h>

#include "platform/adapters/DevAds.h"
#include "platform/runtime/StartupHooks.h"
#include "platform/ui/UiButton.h"
#include "services/Behaviour_AdButton.h"
#include "services/Behaviour_AdCalls.h"
#include "services/Behaviour_AdEvents.h"
#include "services/QorvaAds.h"
#include "services/QorvaAdsAdapter.h"
#include "tests/services/ServicesFixture.h"

namespace qv::testing {
namespace {

class Ads : public ServicesFixture {
 protected:
  // The local shared pointer ends with this function, so the returned reference is good only while
  // the adapter stays installed. Do not use it after a later call has replaced the adapter.
  DevAds& installAds(DevAdMode mode) {
    auto ads = std::make_shared<DevAds>(*rt, mode);
    ServiceAdapters::setAds(ads);
    QorvaAdsAdapter::Initialize();
    return *ads;
  }
  // `T` must be a component with a `_placement` member. The placement is written right after the
  // component is added, before the caller runs the frame in which the component starts.
  template <class T>
  UiButton& button(const std::string& name, const std::string& placement) {
    SceneObject& o = make(name);
    UiButton& b = o.addComponent<UiButton>();
    o.addComponent<T>()._placement = placement;
    return b;
  }
  // Each outcome slot counts into `heard`, by name.
  void hearRewarded() {
    // Emptying the text and the slots first lets a test call this repeatedly without hearing an
    // outcome twice. It also drops the callbacks that others had put into these four slots.
    heard.clear();
    for (CallbackSlot<>* slot : {&QorvaAds::OnShowRewarded, &QorvaAds::OnEarnRewarded, &QorvaAds::OnFailRewarded,
                                 &QorvaAds::OnCloseRewarded})
      *slot = nullptr;
    QorvaAds::OnShowRewarded += Delegate<void()>::lambda([this] { heard += "show "; });
    QorvaAds::OnEarnRewarded += Delegate<void()>::lambda([this] { heard += "earn "; });
    QorvaAds::OnFailRewarded += Delegate<void()>::lambda([this] { heard += "fail "; });
    QorvaAds::OnCloseRewarded += Delegate<void()>::lambda([this] { heard += "close "; });
  }
  std::string heard;
};

TEST_F(Ads, AClickShowsThePlacementOfTheButtonThatStartedLast) {
  DevAds& ads = installAds(DevAdMode::Earn);
  UiButton& first = button<Behaviour_InterstitialButton>("First", "menu");
  // A frame after each button fixes the order of their starts: "menu" is stored first and then
  // overwritten by "pause". The click does not store the placement again, so even the first button
  // shows "pause".
  frames(1);
  UiButton& second = button<Behaviour_InterstitialButton>("Second", "pause");
  frames(1);
  first.click();
  frames(3);
  second.click();
  frames(3);
  ASSERT_EQ(ads.shows().size(), 2u);
  EXPECT_EQ(ads.shows()[0].placement, "pause");
  EXPECT_EQ(ads.shows()[1].placement, "pause");
  EXPECT_EQ(ads.shows()[0].kind, AdKind::Interstitial);
}

TEST_F(Ads, APlacementSetByAdCallsStaysForALaterButtonClick) {
  DevAds& ads = installAds(DevAdMode::Earn);
  UiButton& b = button<Behaviour_RewardedButton>("Rewarded", "store");
  frames(1);
  // This call replaces the "store" placement that the button stored when it started, and the later
  // click shows whatever is stored at that moment.
  make("Calls").addComponent<Behaviour_AdCalls>().ShowRewarded("double_coins");
  frames(3);
  b.click();
  frames(3);
  ASSERT_EQ(ads.shows().size(), 2u);
  EXPECT_EQ(ads.shows()[1].placement, "double_coins");
  EXPECT_EQ(ads.shows()[1].kind, AdKind::Rewarded);
}

// Nobody answers a show without an adapter, so a rewarded one fails once the press is over
// (an offer hidden by the press comes back); an adapter installed later shows as usual.
TEST_F(Ads, WithoutAnAdapterARewardedShowFailsAndALaterAdapterShowsIt) {
  QorvaAdsAdapter::Initialize();
  UiButton& b = button<Behaviour_RewardedButton>("Rewarded", "store");
  frames(1);
  hearRewarded();
  b.click();
  EXPECT_EQ(heard, "") << "the failure comes after the press's own hooks";
  frames(1);
  EXPECT_EQ(heard, "fail ");
  auto& calls = make("Calls").addComponent<Behaviour_AdCalls>();
  calls.ShowRewarded("double_coins");
  // An interstitial without an adapter reports nothing to the rewarded slots, so the second "fail"
  // below belongs to the rewarded call alone. Its placement is stored all the same.
  calls.ShowInterstitial("x");
  frames(2);
  EXPECT_EQ(heard, "fail fail ");
  EXPECT_TRUE(QorvaAds::ShowRewarded.empty());
  EXPECT_EQ(QorvaAds::_placementInterstitial, "x");
  EXPECT_EQ(log.count(LogLevel::Error), 0);

  DevAds& ads = installAds(DevAdMode::Earn);
  hearRewarded();
  b.click();
  frames(4);
  EXPECT_EQ(heard, "show earn close ");
  // Only the click made after installing reaches the adapter; the earlier failed requests are not
  // kept and replayed. The placement from the earlier call does survive.
  ASSERT_EQ(ads.shows().size(), 1u);
  EXPECT_EQ(ads.shows()[0].placement, "double_coins");
}

TEST_F(Ads, EveryRewardedShowEndsInExactlyOneOfEarnedAndFailed) {
  struct Case {
    DevAdMode mode;
    std::string heard;
  };
  // A failed show is never reported as shown or closed. Both rounds initialise again, and the
  // exact texts would reveal an outcome that was delivered twice.
  for (Case c : {Case{DevAdMode::Earn, "show earn close "}, Case{DevAdMode::Fail, "fail "}}) {
    installAds(c.mode);
    hearRewarded();
    QorvaAds::ShowRewarded();
    EXPECT_EQ(heard, "") << "outcomes arrive in later frames";
    frames(4);
    EXPECT_EQ(heard, c.heard);
  }
  // A second show while one is on screen fails; the first still earns.
  installAds(DevAdMode::Earn);
  hearRewarded();
  QorvaAds::ShowRewarded();
  // This frame puts the first show on screen before the second is requested. The refused one
  // reports its failure only after the first has earned and closed.
  frames(1);
  QorvaAds::ShowRewarded();
  frames(4);
  EXPECT_EQ(heard, "show earn close fail ");
}

TEST_F(Ads, DisablingAnEventsComponentRemovesOnlyItsOwnCallbacks) {
  installAds(DevAdMode::Earn);
  SceneObject& a = make("A");
  auto& eventsA = a.addComponent<Behaviour_RewardedEvents>();
  auto& eventsB = make("B").addComponent<Behaviour_RewardedEvents>();
  int earnedA = 0, earnedB = 0, other = 0;
  eventsA.OnEarnRewarded.addListener(Delegate<void()>::lambda([&] { ++earnedA; }));
  eventsB.OnEarnRewarded.addListener(Delegate<void()>::lambda([&] { ++earnedB; }));
  QorvaAds::OnEarnRewarded += Delegate<void()>::lambda([&] { ++other; });
  a.setActive(false);
  // The two callbacks left are the one from B and the one added directly; only the callback that
  // A's component had added is gone.
  EXPECT_EQ(QorvaAds::OnEarnRewarded.size(), 2u);
  QorvaAds::ShowRewarded();
  frames(4);
  EXPECT_EQ(earnedA, 0);
  EXPECT_EQ(earnedB, 1);
  EXPECT_EQ(other, 1);
  a.setActive(true);  // enabled again, it hears again
  QorvaAds::ShowRewarded();
  frames(4);
  EXPECT_EQ(earnedA, 1);
  EXPECT_EQ(earnedB, 2);
}

TEST_F(Ads, InterstitialEventsFollowTheAdapterOutcomes) {
  installAds(DevAdMode::Fail);
  auto& events = make("Events").addComponent<Behaviour_InterstitialEvents>();
  listen(events.OnFailInterstitial);
  int shown = 0;
  // Counted apart from `hits()`, which follows the failure event, so that a failed show also
  // reported as shown would be noticed.
  events.OnShowInterstitial.addListener(Delegate<void()>::lambda([&] { ++shown; }));
  QorvaAds::ShowInterstitial();
  frames(3);
  EXPECT_EQ(hits(), 1);
  EXPECT_EQ(shown, 0);
}

}  // namespace
}  // namespace qv::testing
