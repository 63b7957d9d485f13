/*
 * Checks the two components around GameManager's state: one that raises a hook some time after a
 * state is entered, and one that performs a state operation when called. A listener looks for the
 * manager and subscribes on its first frame, so tests make the manager, then the listeners, then
 * run a frame before changing the state. What the listeners see follows the manager's own rules,
 * such as a win blocking a later loss.
 */
#include <gtest/gtest.h>

#include "core/Behaviour_GameStateChanger.h"
#include "core/Behaviour_GameStateEvent.h"
#include "tests/core/CoreFixture.h"

namespace qv::testing {
namespace {

class GameStateListenerTest : public CoreFixture {
 protected:
  // A listener with a code listener on its hook that counts the raises.
  Behaviour_GameStateEvent& listener(GameState state, float delay, int& raised) {
    // State and delay are set before the object wakes, as a loader would do. The counter can be
    // added afterwards because the hook is not raised before a later state change.
    auto& l = makeConfigured<Behaviour_GameStateEvent>("Listener", [&](Behaviour_GameStateEvent& e) {
      e.setState(state);
      e.setDelay(delay);
    });
    l.OnState.addListener(counter(raised));
    return l;
  }
};

TEST_F(GameStateListenerTest, AWinListenerRaisesAfterItsDelayAndALaterLoseRaisesNothing) {
  GameManager& gm = makeManager();
  int won = 0, lost = 0;
  listener(GameState::Win, 1.5f, won);
  listener(GameState::Lose, 0, lost);
  frames(1);

  gm.WinGame();
  advance(1.45);
  EXPECT_EQ(won, 0);
  // The state is already Win, so this call is ignored and the other listener stays at zero. It
  // does not cancel the pending raise either, which comes between 1.45 s and 1.55 s after the win.
  gm.LoseGame();
  advance(0.1);
  EXPECT_EQ(won, 1);
  advance(3);
  EXPECT_EQ(won, 1);
  EXPECT_EQ(lost, 0);
}

TEST_F(GameStateListenerTest, APlayListenerRaisesForEveryPlayGameAndEachSchedulesItsOwnCall) {
  GameManager& gm = makeManager();
  int played = 0;
  listener(GameState::Play, 0.5f, played);
  frames(1);
  gm.PlayGame();
  // Twelve frames are 0.2 s, so the raises are due 0.5 s and 0.7 s after the first call. The
  // checks fall at 0.6 s and 0.8 s, one after each of them.
  frames(12);
  gm.PlayGame();  // already in Play, and the first call is still pending
  advance(0.4);
  EXPECT_EQ(played, 1);
  advance(0.2);
  EXPECT_EQ(played, 2);
}

TEST_F(GameStateListenerTest, EachStateReachesOnlyItsOwnListener) {
  GameManager& gm = makeManager();
  const GameState states[] = {GameState::Play, GameState::Pause, GameState::Wait,
                              GameState::Stop, GameState::Win, GameState::Lose};
  int raised[6] = {};
  for (int i = 0; i < 6; ++i) listener(states[i], 0, raised[i]);
  frames(1);
  gm.PauseGame();
  gm.WaitGame();
  // The repeated call raises the hook again, so this listener ends at 2. WinGame is left out
  // because LoseGame would have no effect after it.
  gm.WaitGame();
  gm.StopGame();
  gm.LoseGame();
  frames(2);
  EXPECT_EQ(raised[0], 0);
  EXPECT_EQ(raised[1], 1);
  EXPECT_EQ(raised[2], 2);
  EXPECT_EQ(raised[3], 1);
  EXPECT_EQ(raised[4], 0);
  EXPECT_EQ(raised[5], 1);
}

TEST_F(GameStateListenerTest, AListenerWithoutAManagerNeverRaisesEvenWhenOneAppearsLater) {
  int played = 0;
  listener(GameState::Play, 0, played);
  frames(1);
  // The listener has already had its first frame without a manager, and it does not search again.
  GameManager& gm = makeManager();
  frames(1);
  gm.PlayGame();
  frames(3);
  EXPECT_EQ(played, 0);
}

TEST_F(GameStateListenerTest, ADisabledListenerStaysUnsubscribedWhenEnabledAgain) {
  GameManager& gm = makeManager();
  int played = 0;
  auto& l = listener(GameState::Play, 0, played);
  frames(1);
  // Disabling removes the subscription, and enabling does not restore it because subscribing
  // belongs to the first frame, which is over. The manager's slot is therefore empty at the end.
  l.setEnabled(false);
  l.setEnabled(true);
  frames(1);
  gm.PlayGame();
  frames(3);
  EXPECT_EQ(played, 0);
  EXPECT_TRUE(gm.OnPlay.empty());
}

TEST_F(GameStateListenerTest, AChangerLeftAtItsInitialValueTakesTheWinPath) {
  GameManager& gm = makeManager();
  int wins = 0;
  gm.OnWin += counter(wins);
  auto& changer = make("Button").addComponent<Behaviour_GameStateChanger>();
  EXPECT_EQ(changer.newGameState(), GameState::Win);
  changer.ChangeGameState();
  changer.ChangeGameState();
  EXPECT_EQ(gm.gameState, GameState::Win);
  EXPECT_EQ(wins, 1);
}

TEST_F(GameStateListenerTest, AChangerPerformsTheManagersOperationForItsState) {
  GameManager& gm = makeManager();
  int lost = 0, paused = 0;
  gm.OnLose += counter(lost);
  gm.OnPause += counter(paused);
  auto& changer = make("Button").addComponent<Behaviour_GameStateChanger>();

  // The changer goes through the manager's operation and does not write the state itself, so a
  // loss is refused while the state is Win. After Pause the same request succeeds.
  gm.WinGame();
  changer.setNewGameState(GameState::Lose);
  changer.ChangeGameState();
  EXPECT_EQ(gm.gameState, GameState::Win);
  EXPECT_EQ(lost, 0);

  changer.setNewGameState(GameState::Pause);
  changer.ChangeGameState();
  changer.ChangeGameState();
  EXPECT_EQ(paused, 2);
  changer.setNewGameState(GameState::Lose);
  changer.ChangeGameState();
  EXPECT_EQ(gm.gameState, GameState::Lose);
  EXPECT_EQ(lost, 1);
}

TEST_F(GameStateListenerTest, AChangerCanBeCalledByNameFromAHook) {
  GameManager& gm = makeManager();
  SceneObject& button = make("Button");
  button.addComponent<Behaviour_GameStateChanger>().setNewGameState(GameState::Stop);
  auto& source = make("Source").addComponent<Behaviour_GameStateEvent>();
  // The hook finds the component and its operation by their registered names, which the fixture's
  // registration makes known. CallEvent then raises the hook at once, with no state change needed.
  source.OnState.addAuthored({&button, "Behaviour_GameStateChanger", "ChangeGameState", {}, false, {}});
  source.CallEvent();
  EXPECT_EQ(gm.gameState, GameState::Stop);
}

}  // namespace
}  // namespace qv::testing
