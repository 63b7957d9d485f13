/*
 * Links a UI button to the ads facade for interstitial and rewarded ads. Each component hands over
 * its placement and then subscribes its Click method, which raises the show slot or starts a
 * rewarded show.
 */
#include "services/Behaviour_AdButton.h"

#include "platform/log/Log.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiButton.h"
#include "services/QorvaAds.h"
#include "services/RewardedShow.h"

namespace qv {

namespace {
// Shared by both components; T supplies the object, the name for the message and the click method.
template <class T>
void listenToButton(T& self, void (T::*click)()) {
  UiButton* button = self.template getComponent<UiButton>();
  if (!button) {
    // Without a button the error is logged and nothing is subscribed, so the component stays idle
    // but its placement has already been set.
    Log::error(self.object().name() + ": " + self.name() + " needs a button on the same object.");
    return;
  }
  button->OnClick.addListener(Delegate<void()>(&self, click));
}
}  // namespace

void Behaviour_InterstitialButton::describe(Schema<Behaviour_InterstitialButton>& s) {
  s.field("_placement", &Behaviour_InterstitialButton::_placement);
}

void Behaviour_InterstitialButton::onFirstFrame() {
  QorvaAds::SetInterstitialPlacement(_placement);
  listenToButton(*this, &Behaviour_InterstitialButton::Click);
}

void Behaviour_InterstitialButton::Click() { QorvaAds::ShowInterstitial.raise(); }

void Behaviour_RewardedButton::describe(Schema<Behaviour_RewardedButton>& s) {
  s.field("_placement", &Behaviour_RewardedButton::_placement);
}

void Behaviour_RewardedButton::onFirstFrame() {
  QorvaAds::SetRewardedPlacement(_placement);
  listenToButton(*this, &Behaviour_RewardedButton::Click);
}

// Goes through the helper instead of raising a slot directly, as the interstitial does.
void Behaviour_RewardedButton::Click() { showRewardedOrFail(runtime()); }

}  // namespace qv
