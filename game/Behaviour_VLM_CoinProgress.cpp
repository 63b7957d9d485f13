/*
 * Listens to the game manager's coin event and converts the difference from the last seen balance
 * into progress. The first frame sets that base and subscribes, each event moves it, and
 * destruction unsubscribes.
 */
#include "game/Behaviour_VLM_CoinProgress.h"

#include <cmath>

#include "core/GameManager.h"
#include "platform/schema/Schema.h"
#include "progression/Behaviour_Progression.h"

namespace qv {

namespace {
using Self = Delegate<void()>;
}

void Behaviour_VLM_CoinProgress::describe(Schema<Behaviour_VLM_CoinProgress>& s) {
  s.field("_progression", &Behaviour_VLM_CoinProgress::_progression)
      .field("_pointsPerCoin", &Behaviour_VLM_CoinProgress::_pointsPerCoin);
}

// The first frame, so the balance loaded by the game manager at its start is the base.
void Behaviour_VLM_CoinProgress::onFirstFrame() {
  GameManager* gm = GameManager::instance.get();
  if (!gm) return;
  lastCoins_ = gm->coins;
  gm->OnUpdateCoins += Self(this, &Behaviour_VLM_CoinProgress::coinsChanged);
  // Remembers the manager subscribed to, so that unsubscribing does not depend on what
  // GameManager::instance holds by then.
  subscribedTo_ = gm;
}

void Behaviour_VLM_CoinProgress::onDestroy() {
  if (GameManager* gm = subscribedTo_.get()) gm->OnUpdateCoins -= Self(this, &Behaviour_VLM_CoinProgress::coinsChanged);
}

void Behaviour_VLM_CoinProgress::coinsChanged() {
  GameManager* gm = subscribedTo_.get();
  if (!gm) return;
  const float gained = gm->coins - lastCoins_;
  // The base moves before the early return, so falls shift it too. From 50 to 30 adds nothing, and
  // then 30 to 35 counts as 5 coins, or 50 points at the default rate.
  lastCoins_ = gm->coins;
  Behaviour_Progression* progression = _progression.get();
  if (gained <= 0 || !progression) return;
  progression->AddProgress(int64_t(std::lround(gained)) * _pointsPerCoin);
}

}  // namespace qv
