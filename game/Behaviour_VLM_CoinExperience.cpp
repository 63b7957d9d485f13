/*
 * Compares the game manager's balance with the one last written to the prefs store and pays out
 * the rise once per component. From then on each frame only writes changes, so later gains are
 * recorded without being paid here.
 */
#include "game/Behaviour_VLM_CoinExperience.h"

#include <cmath>

#include "core/GameManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/schema/Schema.h"
#include "progression/Behaviour_Progression.h"

namespace qv {

void Behaviour_VLM_CoinExperience::describe(Schema<Behaviour_VLM_CoinExperience>& s) {
  using T = Behaviour_VLM_CoinExperience;
  s.field("_progression", &T::_progression).field("_saveKey", &T::_saveKey);
}

void Behaviour_VLM_CoinExperience::onFrame() {
  GameManager* gm = GameManager::instance.get();
  Behaviour_Progression* progression = _progression.get();
  // A progression that has not loaded yet refuses points; wait for it.
  if (!gm || !progression || progression->progressLevel() == 0) return;
  PrefsStore& store = Prefs::store();
  const float coins = gm->coins;
  if (!granted_) {
    granted_ = true;
    if (store.hasKey(_saveKey)) {
      seen_ = store.getFloat(_saveKey, coins);
      // Only whole coins count: a kept 100 and a balance of 112.5 give 12 points. The half coin is
      // dropped, as the full balance is stored below.
      const float gained = std::floor(coins - seen_);
      if (gained >= 1) progression->AddProgress(int64_t(gained));
    } else {
      seen_ = coins + 1;  // nothing kept yet: written below
    }
  }
  if (seen_ != coins) {
    store.setFloat(_saveKey, coins);
    seen_ = coins;
  }
}

}  // namespace qv
