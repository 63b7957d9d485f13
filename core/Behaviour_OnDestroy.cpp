/*
 * Passes on two lifecycle calls, each to its event hook first and then to its plain callback.
 */
#include "core/Behaviour_OnDestroy.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_OnDestroy::describe(Schema<Behaviour_OnDestroy>& s) {
  s.hook("OnDestroyed", &Behaviour_OnDestroy::OnDestroyed).hook("OnDisabled", &Behaviour_OnDestroy::OnDisabled);
}

void Behaviour_OnDestroy::onDisable() {
  OnDisabled.raise();
  // The callback is optional, and calling an empty std::function throws.
  if (OnDisabledAction) OnDisabledAction();
}

void Behaviour_OnDestroy::onDestroy() {
  OnDestroyed.raise();
  if (OnDestroyedAction) OnDestroyedAction();
}

}  // namespace qv
