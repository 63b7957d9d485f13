/*
 * Compares the installed version with a remote one and opens the store page on a click. The
 * checker waits for the remote configuration, then passes a chain of early exits before it raises
 * its hook; the button component acts on its own. Both read the store page through the same helper
 * and do nothing beyond a log line when there is no Android address.
 */
#include "services/Behaviour_VersionChecker.h"

#include "platform/app/OpenUrl.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/scenes/SceneApi.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiButton.h"
#include "services/Data_GameStoreUrl.h"
#include "services/QorvaRemoteConfig.h"
#include "services/VersionText.h"

namespace qv {

namespace {
// Null when there is no current runtime, no scene manager or no such resource, so callers test the
// pointer before reading an address.
std::shared_ptr<Data_GameStoreUrl> storeUrl() {
  Runtime* rt = Runtime::current();
  SceneManager* scenes = rt ? rt->findSystem<SceneManager>() : nullptr;
  return scenes ? scenes->resource<Data_GameStoreUrl>(Data_GameStoreUrl::kResourcePath) : nullptr;
}
}  // namespace

void Behaviour_VersionChecker::describe(Schema<Behaviour_VersionChecker>& s) {
  s.field("VERSION_KEY_GA", &Behaviour_VersionChecker::VERSION_KEY_GA);
  s.hook("OnOutdated", &Behaviour_VersionChecker::OnOutdated);
  s.op("CheckGameVersions", &Behaviour_VersionChecker::CheckGameVersions);
}

std::string Behaviour_VersionChecker::VERSION_KEY() const { return runtime().project().appId + "_android_version"; }

void Behaviour_VersionChecker::onFirstFrame() {
  QorvaRemoteConfig::DoOnRemoteConnected(Delegate<void()>(this, &Behaviour_VersionChecker::CheckGameVersions));
}

void Behaviour_VersionChecker::CheckGameVersions() {
  std::shared_ptr<Data_GameStoreUrl> store = storeUrl();
  // Tested before the remote value is read: without a page to send the player to, an update is not
  // announced.
  if (!store || store->androidGameUrl.empty()) {
    Log::warning("Cannot show game update screen because game url is not set on resources.");
    return;
  }
  const std::string local = runtime().project().version;
  // The local version is the default, so when the default comes back both sides are the same
  // version and no update is announced.
  const std::string remote = QorvaRemoteConfig::GetValue(VERSION_KEY_GA, local);
  Log::info("Remote game version of " + VERSION_KEY() + " is " + remote + ".");
  if (remote.empty()) {
    Log::error("Invalid callback from Remote Config to get the version key of this game.");
    return;
  }
  // A version in another form cannot be compared: no update is offered for it.
  auto localParts = parseVersion(local);
  auto remoteParts = parseVersion(remote);
  // Both results must be tested here, because they are dereferenced in the comparison below.
  if (!localParts || !remoteParts) {
    Log::warning("Cannot compare game versions \"" + local + "\" and \"" + remote +
                 "\": a version is one to three dot-separated numbers.");
    return;
  }
  // The remote version goes first: local 1.2.0 with remote 1.3.0 raises the hook, the reverse does
  // not.
  if (isNewerVersion(*remoteParts, *localParts)) {
    Log::warning("Game is out of date, current version is " + local + " of " + remote);
    OnOutdated.raise();
  }
}

void Behaviour_GameUrlButton::describe(Schema<Behaviour_GameUrlButton>& s) {
  s.op("OpenStorePage", &Behaviour_GameUrlButton::OpenStorePage);
}

void Behaviour_GameUrlButton::onFirstFrame() {
  UiButton* button = getComponent<UiButton>();
  // Without a button nothing is subscribed, and the component stays idle after this error.
  if (!button) {
    Log::error(object().name() + ": Behaviour_GameUrlButton needs a button on the same object.");
    return;
  }
  button->OnClick.addListener(Delegate<void()>(this, &Behaviour_GameUrlButton::OpenStorePage));
}

void Behaviour_GameUrlButton::OpenStorePage() {
  std::shared_ptr<Data_GameStoreUrl> store = storeUrl();
  if (!store || store->androidGameUrl.empty()) {
    Log::warning("Cannot open the store page because game url is not set on resources.");
    return;
  }
  openUrl(store->androidGameUrl);
}

}  // namespace qv
