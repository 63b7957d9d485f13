/*
 * Enabling the panel starts a download, either from the debug address or, once remote
 * configuration is connected, from the address built with the remote value. The response passes
 * through downloaded, which parses it into _gameUrls and calls UpdateAd to pick a game and fill
 * the panel. Save and Load move the same catalogue to and from _json without touching what is on
 * display.
 */
#include "services/View_InternalAdVideoPlayer.h"

#include "platform/app/OpenUrl.h"
#include "platform/log/Log.h"
#include "platform/net/Http.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "platform/video/VideoPlayer.h"
#include "services/QorvaRemoteConfig.h"

namespace qv {

void View_InternalAdVideoPlayer::describe(Schema<View_InternalAdVideoPlayer>& s) {
  using V = View_InternalAdVideoPlayer;
  s.field("_videoPlayer", &V::_videoPlayer)
      .field("_adButtons", &V::_adButtons)
      .field("_titleTexts", &V::_titleTexts)
      .field("_subTexts", &V::_subTexts)
      .field("_json", &V::_json)
      .field("_gameUrls", &V::_gameUrls)
      .field("_debug", &V::_debug)
      .field("_debugUrl", &V::_debugUrl);
  s.hook("OnSuccess", &V::OnSuccess).hook("OnClick", &V::OnClick);
  s.op("UpdateAd", &V::UpdateAd).op("Save", &V::Save).op("Load", &V::Load);
}

// The catalogue name is appended directly to this base, so a replacement in the settings must end
// with a slash, as the default does.
std::string View_InternalAdVideoPlayer::TREVANE_URL() const {
  const auto& settings = runtime().project().settings;
  auto it = settings.find("promotion.catalogueBaseUrl");
  return it == settings.end() ? std::string(kDefaultTrevaneUrl) : it->second;
}

void View_InternalAdVideoPlayer::onEnable() {
  if (_debug) download(_debugUrl);
  else QorvaRemoteConfig::DoOnRemoteConnected(Delegate<void()>(this, &View_InternalAdVideoPlayer::DownloadFromRemote));
}

// Read through the installed lookup itself, without a default.
std::string View_InternalAdVideoPlayer::catalogueUrl() const {
  std::optional<std::string> name;
  if (QorvaRemoteConfig::GetRemoteValue) name = QorvaRemoteConfig::GetRemoteValue(kRemoteKey);
  return TREVANE_URL() + name.value_or("") + ".json";
}

void View_InternalAdVideoPlayer::DownloadFromRemote() { download(catalogueUrl()); }

void View_InternalAdVideoPlayer::download(const std::string& url) {
  Ref<View_InternalAdVideoPlayer> self(this);
  Http::get(runtime(), {url, false}, [self](const HttpResult& result) {
    // A panel deactivated or gone meanwhile ends its download, as a routine would.
    if (View_InternalAdVideoPlayer* view = self.get(); view && view->object().activeInHierarchy())
      view->downloaded(result);
  });
}

void View_InternalAdVideoPlayer::downloaded(const HttpResult& result) {
  if (!result.ok) {
    Log::info(result.error);
    return;
  }
  try {
    // A parse that throws leaves the assignment undone, so the previous catalogue stays in
    // _gameUrls and the panel keeps what it shows.
    _gameUrls = GameUrls::parse(result.body);
  } catch (const std::runtime_error& e) {
    Log::info(e.what());
    return;
  }
  UpdateAd();
}

void View_InternalAdVideoPlayer::UpdateAd() {
  // UpdateAd is also an op and can run before any download has filled the list; an empty list
  // would leave no valid index to draw.
  if (_gameUrls.urls.empty()) {
    Log::info("The promotion catalogue has no games; nothing is shown.");
    return;
  }
  OnSuccess.raise();
  // The upper bound has to be exclusive: with three games the valid indices are 0 to 2. The game
  // is copied because the button listeners outlive this call, while a later download or Load
  // replaces the list.
  const GameUrl game = _gameUrls.urls[size_t(runtime().random().range(0, int(_gameUrls.urls.size())))];
  if (VideoPlayer* player = _videoPlayer.get()) {
    player->url = game.ad_url;
    player->Play();
  }
  for (const Ref<UiText>& t : _titleTexts)
    if (t) t->setText(game.title);
  for (const Ref<UiText>& t : _subTexts)
    if (t) t->setText(game.sub);
  Ref<View_InternalAdVideoPlayer> self(this);
  for (const Ref<UiButton>& b : _adButtons) {
    if (!b) continue;
    // Without this, a second UpdateAd would leave the earlier game's listener in place and one
    // press would open two pages. It also drops listeners that other code added to these buttons.
    b->OnClick.removeAllListeners();
    b->OnClick.addListener(Delegate<void()>::lambda(
        [self, game] {
          if (View_InternalAdVideoPlayer* view = self.get()) view->openGame(game);
        },
        this));
  }
}

// Store pages come from the network: only https ones are opened.
void View_InternalAdVideoPlayer::openGame(const GameUrl& game) {
  // Raised before the address check, so a press is reported even when the page is then refused.
  OnClick.raise("trevane_ad_" + game.title);
  if (game.android_url.rfind("https://", 0) != 0) {
    Log::warning("The store page \"" + game.android_url + "\" of " + game.title + " is not an https address; not opened.");
    return;
  }
  openUrl(game.android_url);
}

void View_InternalAdVideoPlayer::Save() { _json = _gameUrls.toJson(); }

void View_InternalAdVideoPlayer::Load() {
  try {
    _gameUrls = GameUrls::parse(_json);
  } catch (const std::runtime_error& e) {
    Log::error(object().name() + ": " + e.what());
  }
}

}  // namespace qv
