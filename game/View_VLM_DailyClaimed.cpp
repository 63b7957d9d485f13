/*
 * On each enabling, reads the stored claim flag for the reward id and switches the mark only if
 * its own state differs. Reward 3 reads "DAILY_RW_3".
 */
#include "game/View_VLM_DailyClaimed.h"

#include <string>

#include "core/Extension_Prefs.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"

namespace qv {

void View_VLM_DailyClaimed::describe(Schema<View_VLM_DailyClaimed>& s) {
  using T = View_VLM_DailyClaimed;
  s.field("_rewardId", &T::_rewardId).field("_claimed", &T::_claimed);
}

void View_VLM_DailyClaimed::onEnable() {
  SceneObject* claimed = _claimed.get();
  if (!claimed) return;
  const bool taken = Extension_Prefs::GetBool("DAILY_RW_" + std::to_string(_rewardId));
  if (claimed->activeSelf() != taken) claimed->setActive(taken);
}

}  // namespace qv
