/*
 * Checks the multiplier's change events, the coin bonus built on it and the text showing the coins
 * earned in a level. The bonus sits on the same object as the multiplier, follows its changes in
 * its texts and pays into the GameManager when asked. Starting balances are put into the
 * preferences before the manager starts, so that earned coins can be told from those already
 * owned.
 */
#include <gmock/gmock.h>

#include "economy/Behaviour_CoinMultiplier.h"
#include "economy/Behaviour_Multiplier.h"
#include "economy/View_EarnText.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UiText.h"
#include "tests/economy/EconomyFixture.h"

namespace qv::testing {
namespace {

class Multiplier : public EconomyFixture {};

TEST_F(Multiplier, EveryChangeIsAnnouncedWithTheNewValueAndNothingClamps) {
  auto& m = make("Multiplier").addComponent<Behaviour_Multiplier>();
  std::vector<float> seen;
  int stopped = 0;
  m.OnChangeMultiplier.addListener(Delegate<void(float)>::lambda([&](float v) { seen.push_back(v); }));
  m.OnStopMultiplier.addListener(counter(stopped));
  m.ChangeMultiplier(2);
  m.AddMultiplier(0.5f);
  // Increase and decrease move by 1: 2.5 goes to 3.5 and back, then four more decreases pass
  // through zero to -1.5. Stopping raises its own event and adds no value to the list.
  m.IncreaseMultiplier();
  m.DecreaseMultiplier();
  for (int i = 0; i < 4; ++i) m.DecreaseMultiplier();
  m.StopMultiplier();
  EXPECT_THAT(seen, ::testing::ElementsAre(2, 2.5f, 3.5f, 2.5f, 1.5f, 0.5f, -0.5f, -1.5f));
  EXPECT_EQ(stopped, 1);
}

TEST_F(Multiplier, TheCoinBonusShowsAndPaysTheMultipliedEarnings) {
  Prefs::store().setFloat("coins", 100);
  GameManager& gm = startManager();
  // Created asleep so that both components and the two texts are in place before the object wakes.
  SceneObject& o = scene().createAsleep("Bonus");
  auto& m = o.addComponent<Behaviour_Multiplier>();
  auto& bonus = o.addComponent<Behaviour_CoinMultiplier>();
  UiText& a = make("TextA").addComponent<UiText>();
  UiText& b = make("TextB").addComponent<UiText>();
  bonus.setTexts({&a, &b});
  scene().wake(o);
  frames(1);
  EXPECT_EQ(a.text(), "+0");
  bonus.Earn();
  EXPECT_FLOAT_EQ(gm.coins, 100);  // nothing earned, nothing added

  gm.AddCoins(10);
  m.ChangeMultiplier(3);  // the texts follow the multiplier
  EXPECT_EQ(a.text(), "+30");
  EXPECT_EQ(b.text(), "+30");
  int notified = 0;
  gm.OnUpdateCoins += counter(notified);
  // The balance is already 100 + 10; Earn adds the 30 shown, giving 140, in a single notification.
  bonus.Earn();
  EXPECT_FLOAT_EQ(gm.coins, 140);
  EXPECT_EQ(notified, 1);
  EXPECT_FLOAT_EQ(Prefs::store().getFloat("coins"), 100);  // Earn does not persist
}

TEST_F(Multiplier, TheEarnedTextShowsTheCoinsOfThisLevelRounded) {
  Prefs::store().setFloat("coins", 50);
  GameManager& gm = startManager();
  SceneObject& o = scene().createAsleep("Earned");
  UiText& text = o.addComponent<UiText>();
  auto& v = o.addComponent<View_EarnText>();
  v.configure(true, true, "You got ", " coins");
  scene().wake(o);
  EXPECT_EQ(text.text(), "You got 0 coins");
  // The 50 coins loaded at the start are left out of the text. 2.5 tells the rounding rule apart,
  // since rounding halves to even would show 2.
  gm.AddCoins(2.5f);
  frames(1);
  EXPECT_EQ(text.text(), "You got 3 coins");  // halves away from zero
}

}  // namespace
}  // namespace qv::testing
