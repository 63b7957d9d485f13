#include "game/Behaviour_VLM_InterstitialPacer.h"

#include "platform/prefs/Prefs.h"
#include "platform/schema/Schema.h"
#include "services/QorvaAds.h"

namespace qv {

namespace {
using Self = Delegate<void()>;
}

void Behaviour_VLM_InterstitialPacer::describe(Schema<Behaviour_VLM_InterstitialPacer>& s) {
  using T = Behaviour_VLM_InterstitialPacer;
  s.field("_every", &T::_every).field("_placement", &T::_placement).field("_prefsKey", &T::_prefsKey);
  s.hook("OnContinue", &T::OnContinue);
  s.op("Continue", &T::Continue);
}

void Behaviour_VLM_InterstitialPacer::Continue() {
  // A second press while the ad is up would ask for a second ad; the first one's end goes on.
  // One after going on would count a way on the player did not take.
  if (waiting_ || wentOn_) return;
  const int32_t count = Prefs::store().getInt(_prefsKey, 0) + 1;
  Prefs::store().setInt(_prefsKey, count);
  QorvaAds::registerReset();
  if (_every <= 0 || count % _every != 0 || QorvaAds::ShowInterstitial.empty()) {
    goOn();
    return;
  }
  waiting_ = true;
  QorvaAds::OnCloseInterstitial += Self(this, &Behaviour_VLM_InterstitialPacer::adEnded);
  QorvaAds::OnFailInterstitial += Self(this, &Behaviour_VLM_InterstitialPacer::adEnded);
  QorvaAds::SetInterstitialPlacement(_placement);
  QorvaAds::ShowInterstitial.raise();
}

void Behaviour_VLM_InterstitialPacer::adEnded() {
  if (!waiting_) return;
  unsubscribe();
  goOn();
}

void Behaviour_VLM_InterstitialPacer::goOn() {
  wentOn_ = true;
  OnContinue.raise();
}

void Behaviour_VLM_InterstitialPacer::onEnable() { wentOn_ = false; }

void Behaviour_VLM_InterstitialPacer::unsubscribe() {
  waiting_ = false;
  QorvaAds::OnCloseInterstitial -= Self(this, &Behaviour_VLM_InterstitialPacer::adEnded);
  QorvaAds::OnFailInterstitial -= Self(this, &Behaviour_VLM_InterstitialPacer::adEnded);
}

void Behaviour_VLM_InterstitialPacer::onDisable() {
  if (waiting_) unsubscribe();
}

}  // namespace qv
