/*
 * Makes the services' types known to the registry under fixed string names and queues their
 * initialisers as named start-up hooks. Each type goes in as one of three kinds: a component, a
 * data asset, or a plain record. None of the initialisers runs here, because the hooks receive
 * only function addresses.
 */
#include "services/RegisterServices.h"

#include "platform/runtime/StartupHooks.h"
#include "platform/schema/Schema.h"
#include "services/Behaviour_AdButton.h"
#include "services/Behaviour_AdCalls.h"
#include "services/Behaviour_AdEvents.h"
#include "services/Behaviour_AnalyticsEventRegister.h"
#include "services/Behaviour_ConnectionCheck.h"
#include "services/Behaviour_RemoteEvent.h"
#include "services/Behaviour_VersionChecker.h"
#include "services/Data_GameStoreUrl.h"
#include "services/GameUrls.h"
#include "services/View_InternalAdVideoPlayer.h"
#include "services/Data_AdUnitIds.h"
#include "services/Manager_GameReview.h"
#include "services/QorvaAdsAdapter.h"
#include "services/QorvaAnalytics.h"
#include "services/QorvaAnalyticsSetup.h"

namespace qv {

void registerServicesComponents(Registry& registry) {
  // Each string repeats its class name, but the two are independent: renaming a class leaves the
  // registered name as it was, and changing the string changes the name the registry knows.
  registry.component<Behaviour_AdCalls>("Behaviour_AdCalls");
  registry.component<Behaviour_InterstitialButton>("Behaviour_InterstitialButton");
  registry.component<Behaviour_RewardedButton>("Behaviour_RewardedButton");
  registry.component<Behaviour_InterstitialEvents>("Behaviour_InterstitialEvents");
  registry.component<Behaviour_RewardedEvents>("Behaviour_RewardedEvents");
  registry.data<Data_AdUnitIds>("Data_AdUnitIds");
  registry.component<Behaviour_AnalyticsEventRegister>("Behaviour_AnalyticsEventRegister");
  registry.component<Behaviour_AnalyticsLevelCheck>("Behaviour_AnalyticsLevelCheck");
  registry.component<Behaviour_RemoteEvent>("Behaviour_RemoteEvent");
  registry.component<Behaviour_VersionChecker>("Behaviour_VersionChecker");
  registry.component<Behaviour_GameUrlButton>("Behaviour_GameUrlButton");
  registry.data<Data_GameStoreUrl>("Data_GameStoreUrl");
  // GameUrl is the element type of the list in GameUrls, so both records are registered.
  registry.record<GameUrl>("GameUrl");
  registry.record<GameUrls>("GameUrls");
  registry.component<View_InternalAdVideoPlayer>("View_InternalAdVideoPlayer");
  registry.component<Behaviour_ConnectionCheck>("Behaviour_ConnectionCheck");

  // The analytics facade's own Initialize is added ahead of the hook that binds a service to it.
  StartupHooks::add("QorvaAnalytics.Initialize", &QorvaAnalytics::Initialize);
  StartupHooks::add("QorvaAnalyticsSetup", &QorvaAnalyticsSetup::Initialize);
  StartupHooks::add("QorvaSocialSetup", &QorvaSocialSetup::Initialize);
  StartupHooks::add("Manager_GameReview.Initialize", &Manager_GameReview::Initialize);
  StartupHooks::add("QorvaAdsAdapter", &QorvaAdsAdapter::Initialize);
}

}  // namespace qv
