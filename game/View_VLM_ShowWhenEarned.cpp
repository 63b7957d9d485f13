/*
 * Compares coins on each enabling: 120 now against 100 at the start shows the target, 100 against
 * 100 hides it. Without a target or manager nothing changes.
 */
#include "game/View_VLM_ShowWhenEarned.h"

#include "core/GameManager.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"

namespace qv {

void View_VLM_ShowWhenEarned::describe(Schema<View_VLM_ShowWhenEarned>& s) {
  s.field("_target", &View_VLM_ShowWhenEarned::_target);
}

void View_VLM_ShowWhenEarned::onEnable() {
  SceneObject* target = _target.get();
  GameManager* gm = GameManager::instance.get();
  if (!target || !gm) return;
  target->setActive(gm->coins - gm->startCoins() > 0);
}

}  // namespace qv
