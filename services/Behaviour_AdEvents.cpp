/*
 * Ties the static ad events of QorvaAds to components that exist once per object. Each component
 * declares its hooks in describe and listens only while enabled: onEnable adds one handler per
 * event and onDisable removes the same ones. The two lists must stay matched, so a new event needs
 * a line in both.
 */
#include "services/Behaviour_AdEvents.h"

#include "platform/schema/Schema.h"
#include "services/QorvaAds.h"

namespace qv {

using Self = Delegate<void()>;

void Behaviour_InterstitialEvents::describe(Schema<Behaviour_InterstitialEvents>& s) {
  s.hook("OnShowInterstitial", &Behaviour_InterstitialEvents::OnShowInterstitial)
      .hook("OnFailInterstitial", &Behaviour_InterstitialEvents::OnFailInterstitial)
      .hook("OnCloseInterstitial", &Behaviour_InterstitialEvents::OnCloseInterstitial);
}

void Behaviour_InterstitialEvents::onEnable() {
  // Called before the handlers are added, in both components.
  QorvaAds::registerReset();
  QorvaAds::OnShowInterstitial += Self(this, &Behaviour_InterstitialEvents::Show);
  QorvaAds::OnFailInterstitial += Self(this, &Behaviour_InterstitialEvents::Fail);
  QorvaAds::OnCloseInterstitial += Self(this, &Behaviour_InterstitialEvents::Close);
}

// The events are static and outlive the component, so a handler left behind would still point to
// it. Each removal builds a new delegate, which has to name the same object and method as the one
// that was added.
void Behaviour_InterstitialEvents::onDisable() {
  QorvaAds::OnShowInterstitial -= Self(this, &Behaviour_InterstitialEvents::Show);
  QorvaAds::OnFailInterstitial -= Self(this, &Behaviour_InterstitialEvents::Fail);
  QorvaAds::OnCloseInterstitial -= Self(this, &Behaviour_InterstitialEvents::Close);
}

// Earning the reward and closing the ad are separate hooks, so a listener can tell a finished
// reward from a mere close.
void Behaviour_RewardedEvents::describe(Schema<Behaviour_RewardedEvents>& s) {
  s.hook("OnShowRewarded", &Behaviour_RewardedEvents::OnShowRewarded)
      .hook("OnFailRewarded", &Behaviour_RewardedEvents::OnFailRewarded)
      .hook("OnEarnRewarded", &Behaviour_RewardedEvents::OnEarnRewarded)
      .hook("OnCloseRewarded", &Behaviour_RewardedEvents::OnCloseRewarded);
}

void Behaviour_RewardedEvents::onEnable() {
  QorvaAds::registerReset();
  QorvaAds::OnShowRewarded += Self(this, &Behaviour_RewardedEvents::Show);
  QorvaAds::OnFailRewarded += Self(this, &Behaviour_RewardedEvents::Fail);
  QorvaAds::OnEarnRewarded += Self(this, &Behaviour_RewardedEvents::Earn);
  QorvaAds::OnCloseRewarded += Self(this, &Behaviour_RewardedEvents::Close);
}

// Undoes the four additions of onEnable, so that enabling the component again leaves each handler
// subscribed once, not twice.
void Behaviour_RewardedEvents::onDisable() {
  QorvaAds::OnShowRewarded -= Self(this, &Behaviour_RewardedEvents::Show);
  QorvaAds::OnFailRewarded -= Self(this, &Behaviour_RewardedEvents::Fail);
  QorvaAds::OnEarnRewarded -= Self(this, &Behaviour_RewardedEvents::Earn);
  QorvaAds::OnCloseRewarded -= Self(this, &Behaviour_RewardedEvents::Close);
}

}  // namespace qv
