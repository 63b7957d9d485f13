/*
 * Drives GameManager through its state changes, balances, enemy list, object lookup and count of
 * closed days. The order of setup matters: stored balances are put in Prefs before the manager is
 * made, because it loads them on creation. The start values and the closed-day count are taken on
 * the first frame, and the opening is saved one second after that. The manager's instance and its
 * save-switch check are static, so tests also check that they are cleared when a scene or runtime
 * goes.
 */
#include "core/GameManager.h"

#include <gtest/gtest.h>

#include "core/Behaviour_ID.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/DateText.h"
#include "tests/core/CoreFixture.h"

namespace qv::testing {
namespace {

// The result is dereferenced unchecked, so the arguments must form a real calendar date.
DateTime utc(int y, int mo, int d, int h = 0, int mi = 0) { return *DateTime::fromCivil(y, mo, d, h, mi, 0, 0, DateKind::Utc); }

using GameManagerTest = CoreFixture;

TEST_F(GameManagerTest, AFreshInstallStartsEmptyAndStoresTheOpeningOneSecondAfterTheFirstFrame) {
  GameManager& gm = makeManager();
  EXPECT_EQ(GameManager::instance.get(), &gm);
  EXPECT_EQ(gm.gameState, GameState::Pause);
  EXPECT_EQ(gm.coins, 0);
  EXPECT_EQ(gm.gems, 0);

  frames(1);
  // With no stored opening the count takes this fixed value instead of a difference between dates.
  EXPECT_EQ(gm.gameClosedDayCount, 9999999);
  // The save is due one second after the first frame, so the two steps straddle it: nothing is
  // stored at 0.9 s, and the key exists at 1.1 s.
  advance(0.9);
  EXPECT_FALSE(Prefs::store().hasKey(GameManager::GAME_OPEN_KEY));
  advance(0.2);
  ASSERT_TRUE(Prefs::store().hasKey(GameManager::GAME_OPEN_KEY));
  EXPECT_EQ(Prefs::store().getString(GameManager::GAME_OPEN_KEY), formatGeneral(rt->clock().localNow(), "en-US"));
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(GameManagerTest, BalancesLoadOnCreationAndTheStartValuesAreTakenOnTheFirstFrame) {
  Prefs::store().setFloat("coins", 30);
  Prefs::store().setFloat("gems", 4.5f);
  GameManager& gm = makeManager();
  EXPECT_EQ(gm.coins, 30);
  EXPECT_EQ(gm.gems, 4.5f);
  // Added before the first frame, so these 7 points are part of the start score. The 12 coins
  // added after that frame are not part of the start coins, which is why the difference gives what
  // was earned since the start.
  gm.AddScore(7);
  frames(1);
  gm.AddCoins(12);
  EXPECT_EQ(gm.startScore(), 7);
  EXPECT_EQ(gm.startCoins(), 30);
  EXPECT_EQ(gm.startGems(), 4.5f);
  EXPECT_EQ(gm.coins - gm.startCoins(), 12);
}

TEST_F(GameManagerTest, WithLoadingOffTheSceneStartsAtZeroAndSavingOverwritesTheStoredBalance) {
  Prefs::store().setFloat("coins", 80);
  Prefs::store().setFloat("gems", 9);
  // The switches have to be set while the object is asleep. With makeManager the balances would be
  // loaded in onCreate, before the test could turn loading off.
  auto& gm = makeConfigured<GameManager>("gm", [](GameManager& g) {
    g.canLoadCoinsOnStart = false;
    g.canLoadGemOnStart = false;
  });
  EXPECT_EQ(gm.coins, 0);
  EXPECT_EQ(gm.gems, 0);
  // Saving writes whatever is in memory, here 0 over the stored 80. Gems are saved separately, so
  // their stored 9 survives although the manager holds 0.
  gm.SaveCoins();
  EXPECT_EQ(Prefs::store().getFloat("coins", -1), 0);
  EXPECT_EQ(Prefs::store().getFloat("gems", -1), 9);
}

TEST_F(GameManagerTest, WinAndLoseAreFinalUntilAnotherStateOperation) {
  GameManager& gm = makeManager();
  int plays = 0, wins = 0, loses = 0, stops = 0;
  gm.OnPlay += counter(plays);
  gm.OnWin += counter(wins);
  gm.OnLose += counter(loses);
  gm.OnStop += counter(stops);

  // Win and Lose each block both final operations, so the next two calls change nothing and raise
  // nothing. PlayGame and StopGame further down leave the final state, after which a win or a loss
  // counts again.
  gm.WinGame();
  gm.LoseGame();
  gm.WinGame();
  EXPECT_EQ(gm.gameState, GameState::Win);
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(loses, 0);

  gm.PlayGame();
  gm.PlayGame();  // raised again although the state does not change
  EXPECT_EQ(plays, 2);
  gm.LoseGame();
  gm.WinGame();
  EXPECT_EQ(gm.gameState, GameState::Lose);
  EXPECT_EQ(loses, 1);
  EXPECT_EQ(wins, 1);

  gm.StopGame();
  gm.WinGame();
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(wins, 2);
  EXPECT_EQ(gm.gameState, GameState::Win);
}

TEST_F(GameManagerTest, EachStateOperationSetsTheStateBeforeItsListenersRun) {
  GameManager& gm = makeManager();
  struct Case {
    void (GameManager::*op)();
    CallbackSlot<> GameManager::*event;
    GameState state;
  };
  // PlayGame stands between the win and the loss because LoseGame has no effect while the state is
  // Win, and its listener would never run.
  const Case cases[] = {{&GameManager::PlayGame, &GameManager::OnPlay, GameState::Play},
                        {&GameManager::PauseGame, &GameManager::OnPause, GameState::Pause},
                        {&GameManager::WaitGame, &GameManager::OnWait, GameState::Wait},
                        {&GameManager::StopGame, &GameManager::OnStop, GameState::Stop},
                        {&GameManager::WinGame, &GameManager::OnWin, GameState::Win},
                        {&GameManager::PlayGame, &GameManager::OnPlay, GameState::Play},
                        {&GameManager::LoseGame, &GameManager::OnLose, GameState::Lose}};
  for (const Case& c : cases) {
    // Starting from a value that is no state makes the check fail if the listener is not called at
    // all. The slot is set to null at the end of each round because the lambda holds a reference
    // to this variable, which ends with the round.
    GameState seen = GameState(-1);
    (gm.*c.event) = Delegate<void()>::lambda([&] { seen = gm.gameState; });
    (gm.*c.op)();
    EXPECT_EQ(seen, c.state) << int(c.state);
    (gm.*c.event) = nullptr;
  }
}

TEST_F(GameManagerTest, PlayGameDelayedPlaysOnceAfterTheDelayInGameTime) {
  GameManager& gm = makeManager();
  int plays = 0;
  gm.OnPlay += counter(plays);
  rt->time().timeScale = 0.5f;
  gm.PlayGameDelayed(0.5f);
  // At half scale 59 frames give 0.49 s of game time and 62 give 0.52 s, so the delay of 0.5 s
  // ends within the next three frames. The 120 frames after that show that the call does not
  // repeat.
  frames(59);  // 0.49 s of game time
  EXPECT_EQ(plays, 0);
  frames(3);
  EXPECT_EQ(plays, 1);
  EXPECT_EQ(gm.gameState, GameState::Play);
  frames(120);
  EXPECT_EQ(plays, 1);
}

TEST_F(GameManagerTest, AmountsChangeOnlyInMemoryUntilSaved) {
  Prefs::store().setFloat("coins", 30);
  GameManager& gm = makeManager();
  float seen = 0;
  int updates = 0;
  gm.OnUpdateCoins += Delegate<void()>::lambda([&] {
    ++updates;
    seen = gm.coins;
  });
  // Balances have no floor: 30 less 50 is kept as -20 and later saved as such. The listener
  // already reads the new amount, so the hook is raised after the change.
  gm.AddCoins(-50);
  EXPECT_EQ(gm.coins, -20);
  EXPECT_EQ(seen, -20);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(Prefs::store().getFloat("coins"), 30);
  gm.SaveCoins();
  EXPECT_EQ(Prefs::store().getFloat("coins"), -20);

  int scores = 0, gemUpdates = 0;
  gm.OnUpdateScore += counter(scores);
  gm.OnUpdateGems += counter(gemUpdates);
  gm.AddScore(2.5f);
  gm.AddGems(-1.25f);
  EXPECT_EQ(gm.score, 2.5f);
  EXPECT_EQ(gm.gems, -1.25f);
  EXPECT_EQ(scores, 1);
  EXPECT_EQ(gemUpdates, 1);
  EXPECT_FALSE(Prefs::store().hasKey("gems"));
  gm.SaveGems();
  // Writing the field directly bypasses the store, so loading brings back the saved -1.25.
  gm.gems = 100;
  gm.LoadGems();
  EXPECT_EQ(gm.gems, -1.25f);
}

TEST_F(GameManagerTest, ClearingWritesZeroAndRaisesNothing) {
  Prefs::store().setFloat("coins", 30);
  Prefs::store().setFloat("gems", 6);
  GameManager& gm = makeManager();
  int coinUpdates = 0, gemUpdates = 0;
  gm.OnUpdateCoins += counter(coinUpdates);
  gm.OnUpdateGems += counter(gemUpdates);
  // Clearing sets memory and store together without a separate save, and display code that relies
  // on the update hooks hears nothing of it.
  gm.ClearCoins();
  gm.ClearGems();
  EXPECT_EQ(gm.coins, 0);
  EXPECT_EQ(gm.gems, 0);
  EXPECT_EQ(Prefs::store().getFloat("coins", -1), 0);
  EXPECT_EQ(Prefs::store().getFloat("gems", -1), 0);
  EXPECT_EQ(coinUpdates, 0);
  EXPECT_EQ(gemUpdates, 0);
}

TEST_F(GameManagerTest, EnemiesAreAddedOnceAndRemovedOnceWithWarningsOtherwise) {
  GameManager& gm = makeManager();
  Transform& e = make("Orc").transform();
  int removed = 0;
  gm.OnRemoveEnemy += counter(removed);

  gm.AddEnemy(&e);
  gm.AddEnemy(&e);
  EXPECT_EQ(gm.enemiesTransform().size(), 1u);
  EXPECT_EQ(log.count(LogLevel::Warning, "Cannot add the transform `Orc` as an enemy becausethat already exist as an enemy..."), 1);

  gm.RemoveEnemy(&e);
  // The second removal finds no entry, so it logs a warning and leaves the hook alone; listeners
  // can count on one raise per enemy that really left.
  gm.RemoveEnemy(&e);
  EXPECT_TRUE(gm.enemiesTransform().empty());
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(log.count(LogLevel::Warning, "Cannot remove `Orc` because they don`t exist as enemy..."), 1);
}

TEST_F(GameManagerTest, AnEmptyEnemyIsRefusedAndDoesNotMatchADestroyedOne) {
  GameManager& gm = makeManager();
  SceneObject& gone = make("Gone");
  gm.AddEnemy(&gone.transform());
  rt->destroy(gone);
  int removed = 0;
  gm.OnRemoveEnemy += counter(removed);
  gm.AddEnemy(nullptr);
  // The destroyed enemy is still in the list as a dead entry. If a null argument were compared
  // with it as equal, this call would remove it and raise the hook, so null is turned away first
  // and logs its own warning.
  gm.RemoveEnemy(nullptr);
  EXPECT_EQ(gm.enemiesTransform().size(), 1u);
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(log.count(LogLevel::Warning), 2);
}

TEST_F(GameManagerTest, ObjectsAreFoundByIdAndByName) {
  auto addId = [&](const char* name, const char* id) -> SceneObject& {
    SceneObject& o = make(name);
    o.addComponent<Behaviour_ID>().setID(id);
    return o;
  };
  SceneObject& first = addId("First", "door");
  SceneObject& second = addId("Second", "door");
  SceneObject& hidden = addId("Hidden", "key");
  hidden.setActive(false);

  GameManager& gm = makeManager();
  ASSERT_EQ(gm.objectsWithID().size(), 3u);  // inactive objects included
  // Two objects share the id "door" and the one created first wins. The match is exact: "Door"
  // finds nothing, and neither does an empty id.
  EXPECT_EQ(gm.GetObjectOfId("door"), &first);
  EXPECT_EQ(gm.GetObjectOfId("key"), &hidden);
  EXPECT_EQ(gm.GetObjectOfId("Door"), nullptr);
  EXPECT_EQ(gm.GetObjectOfId(""), nullptr);

  // One created later joins on its first frame, after the existing ones.
  SceneObject& late = addId("Late", "late");
  frames(2);
  ASSERT_EQ(gm.objectsWithID().size(), 4u);
  EXPECT_EQ(gm.GetObjectOfId("late"), &late);
  // A fresh search keeps the engine's order and adds nothing twice.
  gm.GetObjectsWithID();
  EXPECT_EQ(gm.objectsWithID().size(), 4u);
  EXPECT_EQ(gm.GetObjectOfId("door"), &first);
  // The id is read from the component at lookup time, so a change takes effect without a new
  // search.
  second.getComponent<Behaviour_ID>()->setID("window");
  EXPECT_EQ(gm.GetObjectOfId("window"), &second);

  SceneObject& a = make("Crate");
  SceneObject& b = make("Crate");
  gm.globalObjs = {&a, &b};
  EXPECT_EQ(gm.GetGlobalObj("Crate"), &a);
  EXPECT_EQ(gm.GetGlobalObj("crate"), nullptr);
}

TEST_F(GameManagerTest, ASearchThatFindsNothingKeepsTheList) {
  GameManager& gm = makeManager();
  SceneObject& o = make("Tagged");
  auto& id = o.addComponent<Behaviour_ID>();
  id.setID("x");
  gm.setObjectsWithID({&id});
  rt->destroy(o);
  // The only tagged object is gone, so the search comes back empty and the list is left as it was.
  // The lookup after it has to pass over the dead entry instead of reading its id.
  gm.GetObjectsWithID();
  EXPECT_EQ(gm.objectsWithID().size(), 1u);
  EXPECT_EQ(gm.GetObjectOfId("x"), nullptr);
}

TEST_F(GameManagerTest, ClosedDaysCountFullCalendarDaysBetweenOpenings) {
  GameManager& gm = makeManager();
  struct Case {
    DateTime opened, now;
    int offsetMinutes;
    int32_t days;
  };
  const Case cases[] = {
      {utc(2026, 3, 14, 23, 59), utc(2026, 3, 15, 0, 1), 0, 0},
      {utc(2026, 3, 14, 15, 0), utc(2026, 3, 14, 18, 0), 0, 0},
      {utc(2026, 3, 14, 15, 0), utc(2026, 3, 15, 9, 0), 0, 0},
      {utc(2026, 3, 14, 15, 0), utc(2026, 3, 16, 9, 0), 0, 1},
      {utc(2026, 3, 14, 15, 0), utc(2026, 3, 17, 9, 0), 0, 2},
      {utc(2026, 3, 14, 10, 0), utc(2026, 3, 21, 10, 0), 0, 6},
      {utc(2026, 2, 28, 12, 0), utc(2026, 3, 1, 12, 0), 0, 0},
      {utc(2028, 2, 28, 12, 0), utc(2028, 3, 1, 12, 0), 0, 1},  // leap day between
      // The device clock was set back by more than a day.
      {utc(2026, 3, 19, 10, 0), utc(2026, 3, 14, 12, 0), 0, -5},
      {utc(2026, 3, 15, 12, 0), utc(2026, 3, 14, 12, 0), 0, -1},
      // Local days count, not UTC ones: local 14th 01:00 to local 16th 00:30.
      {utc(2026, 3, 13, 23, 0), utc(2026, 3, 15, 22, 30), 120, 1},
  };
  // The count is the difference between calendar dates less one, but not below zero for a later
  // date: the 14th to the 16th gives 2 - 1 = 1, even though only 42 hours passed. A clock set back
  // keeps the plain negative difference, so the 19th to the 14th gives -5. The offset is set
  // before saving because the opening is stored as local time.
  for (const Case& c : cases) {
    clock->setUtcOffset(c.offsetMinutes);
    clock->set(c.opened);
    gm.SaveGameOpenDay();
    clock->set(c.now);
    gm.CalculateGameClosedDays();
    EXPECT_EQ(gm.gameClosedDayCount, c.days) << c.opened << " -> " << c.now;
  }
}

TEST_F(GameManagerTest, AnUnreadableOpeningCountsFromTheFirstDayOfYearOne) {
  Prefs::store().setString(GameManager::GAME_OPEN_KEY, "yesterday, more or less");
  GameManager& gm = makeManager();
  frames(1);
  // Ticks count from the first day of year one, so dividing the date by the ticks of a day gives
  // the days since then. No day is taken off here.
  int64_t expected = rt->clock().localNow().date().ticks / kTicksPerDay;
  EXPECT_EQ(gm.gameClosedDayCount, expected);
  EXPECT_GT(gm.gameClosedDayCount, 700000);
}

TEST_F(GameManagerTest, OpeningsInTwoScenesAWeekApartCountSixDays) {
  clock->set(utc(2026, 3, 14, 15, 0));
  makeManager();
  // Long enough for the save one second after the first frame; without it the next scene would
  // find no opening.
  advance(1.1);
  rt->unloadScene(scene());
  EXPECT_FALSE(GameManager::instance);

  clock->set(utc(2026, 3, 21, 9, 30));
  // The helpers create objects in the scene held here, so it must point to the new scene before
  // the next manager is made.
  scene_ = &rt->createScene("Next", 1);
  GameManager& next = makeManager();
  frames(1);
  EXPECT_EQ(next.gameClosedDayCount, 6);
}

TEST_F(GameManagerTest, TheOpeningIsWrittenInTheDeviceLocale) {
  rt->project().settings["locale"] = "pt-BR";
  clock->set(utc(2026, 12, 23, 9, 12));
  GameManager& gm = makeManager();
  gm.SaveGameOpenDay();
  EXPECT_EQ(Prefs::store().getString(GameManager::GAME_OPEN_KEY), "23/12/2026 09:12:00");
  // The saved text must be read in the locale that wrote it: taken as month first, 23/12 is no
  // date. The 23rd to the 26th is three dates apart, which gives 2.
  clock->set(utc(2026, 12, 26, 8, 0));
  gm.CalculateGameClosedDays();
  EXPECT_EQ(gm.gameClosedDayCount, 2);
}

TEST_F(GameManagerTest, ADisabledSaveSwitchIsReportedOnceOnTheFirstFrame) {
  makeManager();
  frames(3);
  EXPECT_EQ(log.count(LogLevel::Error, "SAVE/LOAD PROGRESS IS DISABLE!"), 0);

  bool enabled = true;
  // The check reads the variable by reference, so changing it below alters the answer for managers
  // made later. A manager asks on its first frame only, which is why the second one stays silent
  // once the switch is off.
  GameManager::setSaveSwitchCheck([&enabled] { return enabled; });
  makeManager("Second");
  frames(3);
  EXPECT_EQ(log.count(LogLevel::Error, "SAVE/LOAD PROGRESS IS DISABLE!"), 0);

  enabled = false;
  GameManager& third = makeManager("Third");
  frames(3);
  EXPECT_EQ(log.count(LogLevel::Error, "SAVE/LOAD PROGRESS IS DISABLE!"), 1);
  EXPECT_EQ(GameManager::instance.get(), &third);  // a later manager replaces the earlier
}

TEST_F(GameManagerTest, TheSaveSwitchCheckIsClearedWithTheRuntime) {
  GameManager::setSaveSwitchCheck([] { return false; });
  // The old runtime is destroyed before the new one is built. A plain assignment would construct
  // the new one first, and the clearing done by the old one would come after it.
  rt.reset();
  rt = std::make_unique<Runtime>();
  EXPECT_FALSE(GameManager::saveSwitchCheck());
  EXPECT_FALSE(GameManager::instance);
}

}  // namespace
}  // namespace qv::testing
