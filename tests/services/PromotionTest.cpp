// The cross-promotion panel against a real HTTPS server on 127.0.0.1.
#include <gtest/gtest.h>

#include <mutex>

#include "platform/app/OpenUrl.h"
#include "platform/net/Http.h"
#include "platform/runtime/StartupHooks.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "platform/video/VideoPlayer.h"
#include "services/QorvaRemoteConfig.h"
#include "services/View_InternalAdVideoPlayer.h"
#include "tests/platform/net/HttpWait.h"
#include "tests/platform/net/LoopbackServer.h"
#include "tests/services/ServicesFixture.h"

namespace qv::testing {
namespace {

// Two games, so a test has to accept either one. The second carries an extra member that the
// parser must tolerate.
const std::string kTwoGames = R"({"urls": [
  {"title": "Stack Tower", "sub": "Build high", "android_url": "https://store.example/stack", "ad_url": "https://cdn.example/stack.mp4"},
  {"title": "Rope Run", "sub": "Swing far", "android_url": "https://store.example/rope", "ad_url": "https://cdn.example/rope.mp4", "extra": 1}
]})";
// With a single game the choice is certain, so tests can compare against fixed texts.
const std::string kOneGame = R"({"urls": [{"title": "Solo", "sub": "Only one", "android_url": "https://store.example/solo", "ad_url": "https://cdn.example/solo.mp4"}]})";

// Serves catalogues to the panel from a local server and records what the panel asks for and
// opens. `documents` maps a request path to the JSON to return; a path that is not in it gets a
// 404.
class Promotion : public ServicesFixture {
 protected:
  Promotion() : server(true) {
    server.routes().Get(R"(/ads/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      // The handler runs on a server thread while the test thread looks at `paths`, so the two
      // share this mutex. The path is noted before the lookup, so requests that end in a 404 count
      // as well.
      std::lock_guard lock(mutex);
      paths.push_back(req.path);
      auto it = documents.find(req.path);
      if (it == documents.end()) res.status = 404;
      else res.set_content(it->second, "application/json");
    });
    server.start();
    // The server shows a test certificate, and the HTTP client has to be told to accept it or each
    // fetch would fail.
    Http::limits().caFile = QORVA_TEST_CERT;
    rt->project().settings["promotion.catalogueBaseUrl"] = server.url("/ads/");
    // Opened addresses are collected instead of leaving the test, and returning true reports that
    // the opening worked.
    setUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }

  // A panel with a player, two buttons and a title and a subtitle text, enabled at once.
  View_InternalAdVideoPlayer& panel(bool debug = false, const std::string& debugUrl = "") {
    SceneObject& root = make("Panel");
    // The panel is wired up while inactive, because enabling it starts its work. Activating it
    // before the player, buttons and texts are in place would let it run half built.
    root.setActive(false);
    auto& view = root.addComponent<View_InternalAdVideoPlayer>();
    view._videoPlayer = &make("Video", &root.transform()).addComponent<VideoPlayer>();
    for (const char* name : {"ButtonA", "ButtonB"})
      view._adButtons.emplace_back(&make(name, &root.transform()).addComponent<UiButton>());
    view._titleTexts.emplace_back(&make("Title", &root.transform()).addComponent<UiText>());
    view._subTexts.emplace_back(&make("Sub", &root.transform()).addComponent<UiText>());
    view.OnClick.addListener(Delegate<void(std::string)>::lambda([this](std::string s) { clicks.push_back(s); }));
    view.OnSuccess.addListener(Delegate<void()>::lambda([this] { ++successes; }));
    view._debug = debug;
    view._debugUrl = debugUrl;
    root.setActive(true);
    return view;
  }
  // Makes `document` the remote configuration by way of a temporary file, runs the startup hooks
  // and advances the time until the connection is up. The assertion leaves only this helper when
  // it fails, not the calling test.
  void connectRemote(const std::string& document) {
    std::string path = ::testing::TempDir() + "promo_remote.json";
    FILE* f = std::fopen(path.c_str(), "w");
    std::fputs(document.c_str(), f);
    std::fclose(f);
    installAnalytics(RemoteConfigSource::fromFile(path));
    StartupHooks::runOnce();
    advance(1.1);
    ASSERT_TRUE(QorvaRemoteConfig::isRemoteConnected);
  }
  bool fetched(size_t n) {
    // Waits until the server has seen `n` requests in total and none is pending. The two extra
    // frames let the panel act on the answer; they are skipped when the wait gives up, and the
    // result is then false.
    return framesUntil(*rt, [&] {
      std::lock_guard lock(mutex);
      return paths.size() >= n && Http::pending() == 0;
    }) && (frames(2), true);
  }
  std::string title(View_InternalAdVideoPlayer& v) { return v._titleTexts[0]->text(); }

  LoopbackServer server;
  std::mutex mutex;
  std::map<std::string, std::string> documents;
  std::vector<std::string> paths;
  std::vector<std::string> opened, clicks;
  int successes = 0;
};

TEST_F(Promotion, TheCatalogueNamedByTheRemoteValueIsFetchedAndOneGameShown) {
  documents["/ads/summer.json"] = kTwoGames;
  auto& view = panel();
  frames(3);
  EXPECT_TRUE(paths.empty()) << "nothing is fetched before the remote connection";
  // The value becomes the file name between the base address and ".json", so "summer" leads to
  // /ads/summer.json.
  connectRemote(R"({"trevane_ad": "summer"})");
  ASSERT_TRUE(fetched(1));
  EXPECT_EQ(paths, (std::vector<std::string>{"/ads/summer.json"}));
  EXPECT_EQ(successes, 1);
  ASSERT_EQ(view._gameUrls.urls.size(), 2u);
  const std::string shown = title(view);
  ASSERT_TRUE(shown == "Stack Tower" || shown == "Rope Run") << shown;
  // Either game may be chosen, so the title on screen tells which one, and the subtitle, video and
  // store address must all belong to that same entry.
  const GameUrl& game = view._gameUrls.urls[shown == "Stack Tower" ? 0 : 1];
  EXPECT_EQ(view._subTexts[0]->text(), game.sub);
  EXPECT_EQ(view._videoPlayer->url, game.ad_url);
  EXPECT_TRUE(view._videoPlayer->isPlaying());
  view._adButtons[1]->click();
  EXPECT_EQ(clicks, (std::vector<std::string>{"trevane_ad_" + shown}));
  EXPECT_EQ(opened, (std::vector<std::string>{game.android_url}));
}

TEST_F(Promotion, WithNoRemoteValueTheBaseAddressIsFollowedByDotJson) {
  documents["/ads/.json"] = kOneGame;
  auto& view = panel();
  connectRemote("{}");
  ASSERT_TRUE(fetched(1));
  EXPECT_EQ(paths, (std::vector<std::string>{"/ads/.json"}));
  EXPECT_EQ(title(view), "Solo");
}

TEST_F(Promotion, AnHttpErrorIsLoggedAndThePanelKeepsWhatItShowed) {
  documents["/ads/debug.json"] = kOneGame;
  auto& view = panel(true, server.url("/ads/debug.json"));  // debug: no wait for the remote configuration
  ASSERT_TRUE(fetched(1));
  ASSERT_EQ(title(view), "Solo");
  documents.erase("/ads/debug.json");
  // Enabling the panel again starts a second fetch, which now meets a 404. The title, the parsed
  // catalogue and the success count must all stay as the first fetch left them.
  view.object().setActive(false);
  view.object().setActive(true);
  ASSERT_TRUE(fetched(2));
  EXPECT_TRUE(log.contains(LogLevel::Info, "HTTP error 404"));
  EXPECT_EQ(title(view), "Solo");
  EXPECT_EQ(view._gameUrls.urls.size(), 1u);
  EXPECT_EQ(successes, 1);
}

TEST_F(Promotion, AfterTwoUpdatesEachButtonOpensOnlyTheLatestGameOncePerTap) {
  auto& view = panel();
  // The catalogue is put in directly, so no server is involved: `Load` parses the text into
  // `_gameUrls`, and `UpdateAd` shows a game from there and binds the buttons to it.
  view._json = kOneGame;
  view.Load();
  view.UpdateAd();
  view._gameUrls.urls[0].title = "Second";
  view._gameUrls.urls[0].android_url = "https://store.example/second";
  view.UpdateAd();
  view._adButtons[0]->click();
  view._adButtons[1]->click();
  // Two taps give two openings. If the second update added its listener beside the first one,
  // there would be four, half of them for the old address.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/second", "https://store.example/second"}));
  EXPECT_EQ(clicks, (std::vector<std::string>{"trevane_ad_Second", "trevane_ad_Second"}));
}

TEST_F(Promotion, AnEmptyCatalogueShowsNothingAndAPlainStorePageIsNotOpened) {
  auto& view = panel();
  view._json = R"({"urls": []})";
  view.Load();
  view.UpdateAd();
  EXPECT_EQ(successes, 0);
  EXPECT_FALSE(view._videoPlayer->isPlaying());
  // The address is plain http and two members are absent. The tap is still reported through
  // `OnClick`, but no page is opened.
  view._json = R"({"urls": [{"title": "Plain", "android_url": "http://store.example/plain"}]})";
  view.Load();
  view.UpdateAd();
  view._adButtons[0]->click();
  EXPECT_EQ(clicks, (std::vector<std::string>{"trevane_ad_Plain"}));
  EXPECT_TRUE(opened.empty());
  // Save writes the catalogue back in the same format, missing members as empty texts.
  view.Save();
  EXPECT_EQ(GameUrls::parse(view._json).urls[0].sub, "");
  EXPECT_EQ(GameUrls::parse(view._json).urls[0].title, "Plain");
}

}  // namespace
}  // namespace qv::testing
