/*
 * Checks that the static placement text and event slots of QorvaAds keep what is put into them
 * until Statics::resetAll(), which leaves all three empty.
 */
#include "services/QorvaAds.h"

#include <gtest/gtest.h>

#include "platform/runtime/Statics.h"

namespace qv {
namespace {

int shows = 0;
void countShow() { ++shows; }

TEST(QorvaAds, PlacementsAndSlotsStartEmptyAgainAfterAReset) {
  QorvaAds::SetRewardedPlacement("double_coins");
  QorvaAds::ShowRewarded += &countShow;
  QorvaAds::OnEarnRewarded += &countShow;
  // The counter outlives a single test, so it starts from zero here.
  shows = 0;
  QorvaAds::ShowRewarded();
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(QorvaAds::_placementRewarded, "double_coins");

  Statics::resetAll();
  EXPECT_TRUE(QorvaAds::_placementRewarded.empty());
  EXPECT_TRUE(QorvaAds::ShowRewarded.empty());
  EXPECT_TRUE(QorvaAds::OnEarnRewarded.empty());
  QorvaAds::ShowRewarded();  // an empty show slot does nothing
  EXPECT_EQ(shows, 1);
}

}  // namespace
}  // namespace qv
