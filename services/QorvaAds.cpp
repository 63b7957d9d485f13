/*
 * Holds the storage of the ads facade: the callback slots and the two placement names, all
 * process-wide. The setters only store a name; the show itself starts when a show slot is raised.
 * A single registered reset empties everything here.
 */
#include "services/QorvaAds.h"

#include "platform/runtime/Statics.h"

namespace qv {

CallbackSlot<> QorvaAds::ShowInterstitial;
CallbackSlot<> QorvaAds::ShowRewarded;
CallbackSlot<> QorvaAds::OnShowBanner;
CallbackSlot<> QorvaAds::OnFailBanner;
CallbackSlot<> QorvaAds::OnClickBanner;
CallbackSlot<> QorvaAds::OnShowInterstitial;
CallbackSlot<> QorvaAds::OnCloseInterstitial;
CallbackSlot<> QorvaAds::OnFailInterstitial;
CallbackSlot<> QorvaAds::OnClickInterstitial;
CallbackSlot<> QorvaAds::OnShowRewarded;
CallbackSlot<> QorvaAds::OnCloseRewarded;
CallbackSlot<> QorvaAds::OnFailRewarded;
CallbackSlot<> QorvaAds::OnEarnRewarded;
CallbackSlot<> QorvaAds::OnClickRewarded;
std::string QorvaAds::_placementInterstitial;
std::string QorvaAds::_placementRewarded;

// The function-local static runs its initializer once per process, so repeated calls from the
// setters and the adapter add no second reset.
void QorvaAds::registerReset() {
  static const bool registered = [] {
    Statics::onReset("QorvaAds", [] {
      // A new slot has to join this list, or its callbacks outlive the reset.
      for (CallbackSlot<>* slot : {&ShowInterstitial, &ShowRewarded, &OnShowBanner, &OnFailBanner, &OnClickBanner,
                                   &OnShowInterstitial, &OnCloseInterstitial, &OnFailInterstitial,
                                   &OnClickInterstitial, &OnShowRewarded, &OnCloseRewarded, &OnFailRewarded,
                                   &OnEarnRewarded, &OnClickRewarded})
        slot->clear();
      _placementInterstitial.clear();
      _placementRewarded.clear();
    });
    return true;
  }();
  (void)registered;
}

void QorvaAds::SetInterstitialPlacement(std::string placement) {
  // Registered before the name is stored, so a later reset also clears it.
  registerReset();
  _placementInterstitial = std::move(placement);
}

void QorvaAds::SetRewardedPlacement(std::string placement) {
  registerReset();
  _placementRewarded = std::move(placement);
}

}  // namespace qv
