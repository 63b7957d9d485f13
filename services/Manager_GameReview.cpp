#include "services/Manager_GameReview.h"

#include "platform/adapters/ServiceAdapters.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scenes/SceneApi.h"
#include "services/QorvaAnalytics.h"

namespace qv {

namespace {
void onSceneLoaded(Scene& scene) { Manager_GameReview::CheckAndShowGameViewScreen(scene, LoadMode::Replace); }
}  // namespace

void Manager_GameReview::Initialize() {
  Runtime* rt = Runtime::current();
  SceneManager* scenes = rt ? rt->findSystem<SceneManager>() : nullptr;
  if (!scenes) return;
  scenes->sceneLoaded -= &onSceneLoaded;  // once, even if the hook runs again in the same manager's life
  scenes->sceneLoaded += &onSceneLoaded;
}

void Manager_GameReview::CheckAndShowGameViewScreen(Scene&, LoadMode) {
  if (QorvaAnalytics::getCurrentLevel() <= 2 || Prefs::store().hasKey(kReviewKey)) return;
  ReviewService* review = ServiceAdapters::review();
  if (!review) return;
  review->requestReviewFlow([](bool ok, std::string flow) {
    if (!ok) return;  // a later scene load asks again
    // The flow may have been launched meanwhile by an earlier request's answer.
    if (Prefs::store().hasKey(kReviewKey)) return;
    ReviewService* service = ServiceAdapters::review();
    if (!service) return;
    service->launchReviewFlow(flow);
    Prefs::store().setInt(kReviewKey, 1);
  });
}

}  // namespace qv
