/*
 * Computes a bonus from the sibling multiplier and the coins gained since the start, shows it on
 * texts and pays it into GameManager when Earn is called.
 */
#include "economy/Behaviour_CoinMultiplier.h"

#include "core/GameManager.h"
#include "economy/Behaviour_Multiplier.h"
#include "core/FloatText.h"
#include "platform/log/Log.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiText.h"

namespace qv {

void Behaviour_CoinMultiplier::describe(Schema<Behaviour_CoinMultiplier>& s) {
  s.field("_cointToEarnTexts", &Behaviour_CoinMultiplier::_cointToEarnTexts);
  s.op("Earn", &Behaviour_CoinMultiplier::Earn).op("UpdateTexts", &Behaviour_CoinMultiplier::UpdateTexts);
}

Behaviour_Multiplier* Behaviour_CoinMultiplier::multiplier() const {
  auto* m = object().getComponent<Behaviour_Multiplier>();
  if (!m) Log::error("Behaviour_CoinMultiplier on " + object().path() + " has no Behaviour_Multiplier on its object");
  return m;
}

// Fills the texts once before subscribing, since the listener runs only when the multiplier
// changes.
void Behaviour_CoinMultiplier::onFirstFrame() {
  UpdateTexts();
  if (Behaviour_Multiplier* m = multiplier()) {
    m->OnChangeMultiplier.addListener(Delegate<void(float)>(this, &Behaviour_CoinMultiplier::multiplierChanged));
    _subscribedTo = m;
  }
}

void Behaviour_CoinMultiplier::onDestroy() {
  // Uses the remembered reference instead of searching the object again, so a sibling that is
  // already gone is skipped.
  if (Behaviour_Multiplier* m = _subscribedTo.get())
    m->OnChangeMultiplier.removeListener(Delegate<void(float)>(this, &Behaviour_CoinMultiplier::multiplierChanged));
}

// Gives 0 without a GameManager or multiplier. With 100 coins at the start, 150 now and a
// multiplier of 2, the result is 2 * 50 = 100.
float Behaviour_CoinMultiplier::earnAmount() const {
  GameManager* gm = GameManager::instance.get();
  Behaviour_Multiplier* m = object().getComponent<Behaviour_Multiplier>();
  if (!gm || !m) return 0;
  return m->currentMultiplier() * (gm->coins - gm->startCoins());
}

void Behaviour_CoinMultiplier::UpdateTexts() {
  if (!multiplier()) return;
  std::string text = "+" + FloatText::whole(earnAmount());
  for (auto& t : _cointToEarnTexts)
    if (UiText* widget = t.get()) widget->setText(text);
}

void Behaviour_CoinMultiplier::Earn() {
  GameManager* gm = GameManager::instance.get();
  if (!gm) {
    Log::error("Behaviour_CoinMultiplier on " + object().path() + ": there is no GameManager to pay into");
    return;
  }
  if (!multiplier()) return;
  // The bonus comes on top of the coins already held: in that example 150 becomes 250.
  gm->coins += earnAmount();
  gm->OnUpdateCoins.raise();
}

}  // namespace qv
