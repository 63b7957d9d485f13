#pragma once
// The ads facade's outcome slots as editor hooks. Subscriptions last from
// enabling to disabling and are the component's own: disabling removes only
// them. A slot overwritten meanwhile (the store's rewarded purchase) drops
// them until the next enabling.
#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_InterstitialEvents : public Component {
 public:
  static void describe(Schema<Behaviour_InterstitialEvents>& s);
  EventHook<> OnShowInterstitial;
  EventHook<> OnFailInterstitial;
  EventHook<> OnCloseInterstitial;

  void onEnable() override;
  void onDisable() override;

 private:
  void Show() { OnShowInterstitial.raise(); }
  void Fail() { OnFailInterstitial.raise(); }
  void Close() { OnCloseInterstitial.raise(); }
};

class Behaviour_RewardedEvents : public Component {
 public:
  static void describe(Schema<Behaviour_RewardedEvents>& s);
  EventHook<> OnShowRewarded;
  EventHook<> OnFailRewarded;
  EventHook<> OnEarnRewarded;
  EventHook<> OnCloseRewarded;

  void onEnable() override;
  void onDisable() override;

 private:
  void Show() { OnShowRewarded.raise(); }
  void Fail() { OnFailRewarded.raise(); }
  void Earn() { OnEarnRewarded.raise(); }
  void Close() { OnCloseRewarded.raise(); }
};

}  // namespace qv
