/*
 * Connects the installed analytics service to the analytics and remote configuration facades, and
 * starts the social service. Initialize fills the facade's slots with small forwarders, supplies
 * the remote lookup, then polls until the service reports its remote values ready.
 */
#include "services/QorvaAnalyticsSetup.h"

#include "platform/adapters/ServiceAdapters.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"
#include "services/QorvaAnalytics.h"
#include "services/QorvaRemoteConfig.h"

namespace qv {

namespace {
// The service is looked up at each call: a binding that outlives the service
// (a test, the end of a run) then does nothing instead of reaching freed memory.
AnalyticsService* service() { return ServiceAdapters::analytics(); }

void designEvent(std::string id) {
  if (AnalyticsService* s = service()) s->designEvent(id);
}
void designEventWithValue(std::string id, float value) {
  if (AnalyticsService* s = service()) s->designEvent(id, value);
}
// Takes the level from the counter at the moment of the call, which is right only because the
// facade raises its slots before it increments.
void progress(ProgressionStatus status, const std::string& where = "") {
  if (AnalyticsService* s = service()) s->progressionEvent(status, QorvaAnalytics::GetLevelProgressString(), where);
}
void progressStart() { progress(ProgressionStatus::Start); }
void progressWin() { progress(ProgressionStatus::Complete); }
// Same status as a plain win; the place travels as the extra argument.
void progressWinSomewhere(std::string where) { progress(ProgressionStatus::Complete, where); }
void progressLose() { progress(ProgressionStatus::Fail); }
}  // namespace

void QorvaAnalyticsSetup::Initialize() {
  AnalyticsService* s = service();
  if (!s) {
    Log::info("No analytics service is installed; analytics events go nowhere.");
    return;
  }
  s->initialize();
  // Comes before the bindings so that a reset of the statics drops them as well.
  QorvaAnalytics::registerReset();
  QorvaAnalytics::OnRegisterEvent += &designEvent;
  QorvaAnalytics::OnRegisterEventWithValue += &designEventWithValue;
  QorvaAnalytics::OnRegisterProgressStart += &progressStart;
  QorvaAnalytics::OnRegisterProgressWin += &progressWin;
  QorvaAnalytics::OnRegisterProgressWinSomewhere += &progressWinSomewhere;
  QorvaAnalytics::OnRegisterProgressLose += &progressLose;
  QorvaRemoteConfig::registerReset();
  QorvaRemoteConfig::GetRemoteValue = [](const std::string& key) -> std::optional<std::string> {
    AnalyticsService* now = service();
    // With the service gone, the lookup gives nullopt.
    return now ? now->remoteValue(key) : std::nullopt;
  };
  SyncRemoteStatus();
}

// Each delayed call checks once, then either reports the connection, schedules the next check or,
// with no service left, ends the chain. The first check also waits for the delay, so Initialize
// never reports a connection itself.
void QorvaAnalyticsSetup::SyncRemoteStatus() {
  Runtime::get().system<Tweens>().delayedCall(
      1.0,
      [] {
        AnalyticsService* s = service();
        if (!s) return;  // the service went with its run
        if (s->remoteReady()) QorvaRemoteConfig::SetConnected();
        else SyncRemoteStatus();
      },
      true);
}

void QorvaSocialSetup::Initialize() {
  SocialService* social = ServiceAdapters::social();
  if (!social) return;
  // A service that is already initialized is only activated, not initialized a second time.
  if (social->isInitialized()) {
    social->activateApp();
    return;
  }
  social->initialize([] {
    // Looked up again because the answer may come after the service was removed; that case takes
    // the failure log too.
    SocialService* s = ServiceAdapters::social();
    if (s && s->isInitialized()) s->activateApp();
    else Log::info("Failed to Initialize the Social SDK");
  });
}

}  // namespace qv
