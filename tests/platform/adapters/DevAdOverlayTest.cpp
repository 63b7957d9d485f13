/*
 * Plays a rewarded ad through the development overlay and follows the order in which its outcomes
 * are reported. The helper shows the ad and runs two frames, after which the tests press the
 * overlay's close button before or after the countdown ends.
 */
#include "platform/adapters/DevAdOverlay.h"

#include <gtest/gtest.h>

#include "platform/adapters/DevAds.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

class Overlay : public TestRuntime {
 protected:
  std::string showRewarded(DevAds& ads) {
    // The callbacks run after this function has returned, when the overlay is closed, so they
    // share ownership of the text. Each showing starts a new one, which keeps the second ad's
    // outcomes apart from the first's.
    auto heard = std::make_shared<std::string>();
    AdOutcome o;
    o.onShow = [heard] { *heard += "show "; };
    o.onEarn = [heard] { *heard += "earn "; };
    o.onFail = [heard] { *heard += "fail "; };
    o.onClose = [heard] { *heard += "close "; };
    ads.show(AdKind::Rewarded, "double_coins", o);
    outcomes = heard;
    frames(2);
    return *heard;
  }
  DevAdOverlay* overlay() { return rt->findComponent<DevAdOverlay>(); }
  std::shared_ptr<std::string> outcomes;
};

TEST_F(Overlay, ARewardedAdIsEarnedOnlyWhenClosedAfterTheCountdown) {
  auto shared = std::make_shared<DevAds>(*rt, DevAdMode::Earn);
  DevAds& ads = *shared;
  useDevAdOverlay(ads, *rt);
  EXPECT_EQ(showRewarded(ads), "show ");
  ASSERT_TRUE(overlay());
  EXPECT_EQ(overlay()->countdownText()->text(), "5");
  overlay()->closeButton()->click();  // too early
  frames(1);
  EXPECT_EQ(*outcomes, "show fail close ");
  EXPECT_FALSE(overlay());
  EXPECT_FALSE(ads.showing());

  showRewarded(ads);
  // The whole countdown at 60 frames a second, and two frames more to be past its end.
  frames(int(DevAdOverlay::kSeconds * 60) + 2);
  EXPECT_EQ(overlay()->countdownText()->text(), "Reward ready");
  overlay()->closeButton()->click();
  EXPECT_EQ(*outcomes, "show earn close ");
}

}  // namespace
}  // namespace qv::testing
