/*
 * Connects the ads facade to the installed ad service. Raising a show slot runs one of the two
 * functions here, which packs the outcome callbacks and passes them to the service with the
 * current placement.
 */
#include "services/QorvaAdsAdapter.h"

#include "platform/adapters/ServiceAdapters.h"
#include "services/QorvaAds.h"

namespace qv {

namespace {
void showInterstitial() {
  // Looked up at each show; if the service is gone by then, no outcome slot is raised.
  AdService* ads = ServiceAdapters::ads();
  if (!ads) return;
  AdOutcome outcome;
  outcome.onShow = [] { QorvaAds::OnShowInterstitial.raise(); };
  outcome.onClose = [] { QorvaAds::OnCloseInterstitial.raise(); };
  outcome.onFail = [] { QorvaAds::OnFailInterstitial.raise(); };
  outcome.onClick = [] { QorvaAds::OnClickInterstitial.raise(); };
  // The placement is read at this moment, so it must be set before the show slot is raised.
  ads->show(AdKind::Interstitial, QorvaAds::_placementInterstitial, std::move(outcome));
}

void showRewarded() {
  AdService* ads = ServiceAdapters::ads();
  if (!ads) return;
  AdOutcome outcome;
  outcome.onShow = [] { QorvaAds::OnShowRewarded.raise(); };
  outcome.onClose = [] { QorvaAds::OnCloseRewarded.raise(); };
  outcome.onFail = [] { QorvaAds::OnFailRewarded.raise(); };
  // Only the rewarded show sets onEarn.
  outcome.onEarn = [] { QorvaAds::OnEarnRewarded.raise(); };
  outcome.onClick = [] { QorvaAds::OnClickRewarded.raise(); };
  ads->show(AdKind::Rewarded, QorvaAds::_placementRewarded, std::move(outcome));
}
}  // namespace

void QorvaAdsAdapter::Initialize() {
  if (!ServiceAdapters::ads()) return;
  QorvaAds::registerReset();
  // Assigned rather than added, so running Initialize again does not make one request show two
  // ads.
  QorvaAds::ShowInterstitial = &showInterstitial;
  QorvaAds::ShowRewarded = &showRewarded;
}

}  // namespace qv
