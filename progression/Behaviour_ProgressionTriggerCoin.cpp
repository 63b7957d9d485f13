/*
 * Couples the zone on its own object to the game manager's coins in two directions. A zone tick
 * runs OnTriggerTick, which charges coins, and a coin update runs UpdateTriggerStatus, which
 * switches the zone on or off. SetListener makes both subscriptions, and UnsetListener drops them
 * when the component is disabled.
 */
#include "progression/Behaviour_ProgressionTriggerCoin.h"

#include "core/Extension_Behaviour.h"
#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/schema/Schema.h"
#include "progression/Behaviour_ProgressionTrigger.h"

namespace qv {

void Behaviour_ProgressionTriggerCoin::describe(Schema<Behaviour_ProgressionTriggerCoin>& s) {
  using Self = Behaviour_ProgressionTriggerCoin;
  s.op("SetListener", &Self::SetListener)
      .op("UnsetListener", &Self::UnsetListener)
      .op("UpdateTriggerStatus", &Self::UpdateTriggerStatus)
      .op("OnTriggerTick", &Self::OnTriggerTick);
}

// The zone is checked at once as well as at the end of the frame: waiting would
// let it tick for free in the frame it was enabled. The end-of-frame pass finds a
// game manager created later in the same scene.
void Behaviour_ProgressionTriggerCoin::onEnable() {
  SetListener();
  UpdateTriggerStatus();
  Extension_Behaviour::DoOnNextFrame(*this, [this] {
    SetListener();
    UpdateTriggerStatus();
  });
}

void Behaviour_ProgressionTriggerCoin::onDisable() { UnsetListener(); }

void Behaviour_ProgressionTriggerCoin::SetListener() {
  // Dropping the old subscriptions first lets this method be repeated: onEnable runs it twice, and
  // each handler must still be registered only once.
  UnsetListener();
  if (GameManager* gm = GameManager::instance.get())
    gm->OnUpdateCoins += Delegate<void()>(this, &Behaviour_ProgressionTriggerCoin::UpdateTriggerStatus);
  if (auto* zone = getComponent<Behaviour_ProgressionTrigger>())
    zone->OnTick.addListener({this, &Behaviour_ProgressionTriggerCoin::OnTriggerTick});
}

void Behaviour_ProgressionTriggerCoin::UnsetListener() {
  if (GameManager* gm = GameManager::instance.get())
    gm->OnUpdateCoins -= Delegate<void()>(this, &Behaviour_ProgressionTriggerCoin::UpdateTriggerStatus);
  if (auto* zone = getComponent<Behaviour_ProgressionTrigger>())
    zone->OnTick.removeListener({this, &Behaviour_ProgressionTriggerCoin::OnTriggerTick});
}

void Behaviour_ProgressionTriggerCoin::UpdateTriggerStatus() {
  auto* zone = getComponent<Behaviour_ProgressionTrigger>();
  if (!zone) {
    Log::warning("Behaviour_ProgressionTriggerCoin on " + object().name() + " needs a Behaviour_ProgressionTrigger");
    return;
  }
  GameManager* gm = GameManager::instance.get();
  // Without a game manager there is no balance to compare, so the zone is switched off.
  zone->setEnabled(gm && gm->coins >= zone->progressPerTick());
}

void Behaviour_ProgressionTriggerCoin::OnTriggerTick() {
  auto* zone = getComponent<Behaviour_ProgressionTrigger>();
  GameManager* gm = GameManager::instance.get();
  if (!zone || !gm) return;
  // The charge is never below 1 per tick: a setting of 0.01 passes -1, a setting of 2.5 passes
  // -2.5.
  gm->AddCoins(zone->progressPerTick() < 1 ? -1.0f : -zone->progressPerTick());
}

}  // namespace qv
