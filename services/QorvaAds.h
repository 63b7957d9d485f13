#pragma once
// The one boundary to advertising. Game code sets a placement and invokes a
// show slot; an ad adapter fills the show slots and raises the outcome
// slots, so nothing in the framework knows which service serves the ads.
// Process-wide, reset with the runtime's statics, never persisted.
#include <string>

#include "platform/events/CallbackSlot.h"

namespace qv {

class QorvaAds {
 public:
  static void SetInterstitialPlacement(std::string placement);
  static void SetRewardedPlacement(std::string placement);

  // Filled by the adapter. Invoking one returns at once; the outcome comes
  // later through the slots below. Empty until an adapter is installed.
  static CallbackSlot<> ShowInterstitial;
  static CallbackSlot<> ShowRewarded;

  static CallbackSlot<> OnShowBanner;
  static CallbackSlot<> OnFailBanner;
  static CallbackSlot<> OnClickBanner;
  static CallbackSlot<> OnShowInterstitial;
  static CallbackSlot<> OnCloseInterstitial;
  static CallbackSlot<> OnFailInterstitial;
  static CallbackSlot<> OnClickInterstitial;
  static CallbackSlot<> OnShowRewarded;
  static CallbackSlot<> OnCloseRewarded;
  // For one rewarded show the adapter raises exactly one of these two.
  static CallbackSlot<> OnFailRewarded;
  static CallbackSlot<> OnEarnRewarded;
  static CallbackSlot<> OnClickRewarded;

  static std::string _placementInterstitial;
  static std::string _placementRewarded;

  // Registers the statics' reset; called by every entry point above and by
  // whoever installs an adapter.
  static void registerReset();
};

}  // namespace qv
