// The connection check against a real server on 127.0.0.1 and with the
// network off; the review request across scene loads.
#include <gtest/gtest.h>

#include <atomic>

#include "core/GameManager.h"
#include "platform/adapters/RecordingServices.h"
#include "platform/net/Http.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/StartupHooks.h"
#include "platform/scenes/SceneApi.h"
#include "services/Behaviour_ConnectionCheck.h"
#include "services/QorvaAnalytics.h"
#include "services/QorvaNotifications.h"
#include "tests/platform/net/HttpWait.h"
#include "tests/platform/net/LoopbackServer.h"
#include "tests/services/ServicesFixture.h"

namespace qv::testing {
namespace {

// Points the connection check at a local server whose answer a test can change while it runs. The
// handler runs on the server's threads and the tests on their own, so the probe counter and the
// status are atomic.
class Connection : public ServicesFixture {
 protected:
  Connection() : server(false) {
    server.routes().Get("/probe", [this](const httplib::Request&, httplib::Response& res) {
      ++probes;
      res.status = status.load();
    });
    server.start();
    // The address is set before any test adds a check, so that the component finds it from its
    // first probe on.
    rt->project().settings["connection.probeUrl"] = server.url("/probe");
    gm = &make("Game").addComponent<GameManager>();
  }
  Behaviour_ConnectionCheck& check(bool pauseGame = true) {
    auto& c = make("Check").addComponent<Behaviour_ConnectionCheck>();
    c._pauseGame = pauseGame;
    listen(c.OnConnectionLost);
    return c;
  }
  // Lets the probes of `seconds` of game time reach the server and come back.
  void play(double seconds) {
    // Waiting for game time alone could end with a probe still on its way, and the test would then
    // judge an answer that had not arrived. Both conditions must hold in the same frame.
    const double end = rt->time().time + seconds;
    framesUntil(*rt, [&] { return rt->time().time >= end && Http::pending() == 0; });
  }

  LoopbackServer server;
  std::atomic<int> probes{0};
  std::atomic<int> status{200};
  GameManager* gm = nullptr;
};

TEST_F(Connection, AFailingProbePausesTheGameAndRaisesTheEventOnce) {
  gm->PlayGame();
  check();
  play(2.5);
  // A lower bound, because the exact number of probes depends on when each answer comes back.
  EXPECT_GE(probes.load(), 2);
  EXPECT_EQ(hits(), 0);
  EXPECT_EQ(gm->gameState, GameState::Play);
  status = 503;
  const int before = probes.load();
  play(1.2);
  EXPECT_EQ(hits(), 1);
  EXPECT_EQ(gm->gameState, GameState::Pause);
  gm->PlayGame();  // even back in Play, no further checks run in this scene
  play(3);
  EXPECT_EQ(hits(), 1);
  // At most one probe may follow the switch to 503: the one that failed. Another would mean that
  // checking went on after the loss.
  EXPECT_LE(probes.load(), before + 1);
}

TEST_F(Connection, WithTheNetworkOffAndPauseGameFalseTheEventComesAndTheStateStays) {
  Http::setOffline(true);
  gm->PlayGame();
  check(false);
  play(1.5);
  EXPECT_EQ(hits(), 1);
  EXPECT_EQ(gm->gameState, GameState::Play);
}

TEST_F(Connection, OutsidePlayNoRequestIsSent) {
  // With a failing status, a probe that did get out would raise the event too, so the two checks
  // at the end back each other up.
  status = 503;
  check();
  const std::vector<std::function<void()>> states{[this] { gm->PauseGame(); }, [this] { gm->WaitGame(); },
                                                   [this] { gm->WinGame(); }};
  for (const auto& enter : states) {
    enter();
    play(1.5);
  }
  EXPECT_EQ(probes.load(), 0);
  EXPECT_EQ(hits(), 0);
}

TEST_F(Connection, LeavingTheAppDuringPlayRaisesTheEventAndComingBackAgain) {
  gm->PlayGame();
  check();
  frames(1);
  rt->setAppPaused(true);
  // No frame runs between the call and this check, so the event has to be raised inside the app
  // pause itself.
  EXPECT_EQ(hits(), 1);
  EXPECT_EQ(gm->gameState, GameState::Play);  // the pause handler does not pause the game
  rt->setAppFocused(true);
  EXPECT_EQ(hits(), 2);
  gm->PauseGame();
  // The game is no longer in Play, so leaving the app must not raise the event a third time.
  rt->setAppPaused(true);
  EXPECT_EQ(hits(), 2);
}

// Installs the recording review service before the startup hooks run, then drives it by loading
// scenes. `review` is a plain pointer to a service owned by shared pointers, so it is usable only
// while that service stays installed.
class Review : public ServicesFixture {
 protected:
  Review() {
    scenes = openScenes(*rt, ProjectFiles::open(std::string(QORVA_FIXTURES) + "/services"), registry);
    auto service = std::make_shared<RecordingReview>(*rt);
    ServiceAdapters::setReview(service);
    review = service.get();
    StartupHooks::runOnce();
  }
  void load() {
    scenes->load("Rewarded");
    // Gives the load and the review answers that follow it time to finish before the counts are
    // read.
    frames(2);
  }
  OpenScenes scenes;
  RecordingReview* review = nullptr;
};

TEST_F(Review, ItIsAskedFromLevelThreeOnAndLaunchedOnce) {
  QorvaAnalytics::_currentLevel = 2;
  load();
  EXPECT_EQ(review->requests, 0);
  QorvaAnalytics::_currentLevel = 3;
  // The request is made and counted but fails, so nothing is launched and the key stays unset. The
  // next load may therefore ask again, which makes 2 requests for 1 launch.
  review->setRequestsSucceed(false);
  load();
  EXPECT_EQ(review->requests, 1);
  EXPECT_FALSE(Prefs::store().hasKey("GAME_REVIEW"));  // a failed request asks again later
  review->setRequestsSucceed(true);
  load();
  EXPECT_EQ(review->requests, 2);
  EXPECT_EQ(review->launches, 1);
  EXPECT_EQ(Prefs::store().getInt("GAME_REVIEW"), 1);
  load();
  load();
  // The stored key outlasts the scenes, so two further loads at the same level neither ask nor
  // launch.
  EXPECT_EQ(review->requests, 2);
  EXPECT_EQ(review->launches, 1);
}

TEST_F(Review, NotificationsGoToTheInstalledServiceAndAreHarmlessWithoutOne) {
  QorvaNotifications::RegisterNotification(1, "t", "b", clock->localNow());  // none installed
  auto notes = std::make_shared<RecordingNotifications>();
  ServiceAdapters::setNotifications(notes);
  QorvaNotifications::RegisterNotification(7, "Daily reward", "Come back!", clock->localNow().addDays(1));
  // Exactly one request: the call made before the service was installed is dropped and not
  // delivered later.
  ASSERT_EQ(notes->requests.size(), 1u);
  EXPECT_EQ(notes->requests[0].id, 7);
  EXPECT_EQ(notes->requests[0].title, "Daily reward");
  EXPECT_TRUE(log.contains(LogLevel::Info, "Notifications: #7 \"Daily reward\" at " +
                                              notes->requests[0].callTime.toIso8601() + "."));
}

}  // namespace
}  // namespace qv::testing
