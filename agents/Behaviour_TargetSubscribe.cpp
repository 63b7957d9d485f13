/*
 * Ties an object's place on the manager's target list to the component's life, and gives the
 * manager a weight to read whenever it refills its picker, so SetWeight takes effect at the next
 * weighted draw.
 */
#include "agents/Behaviour_TargetSubscribe.h"

#include "agents/Manager_Agents.h"
#include "platform/log/Log.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_TargetSubscribe::describe(Schema<Behaviour_TargetSubscribe>& s) {
  s.field("_weight", &Behaviour_TargetSubscribe::_weight);
  s.op("SetWeight", &Behaviour_TargetSubscribe::SetWeight);
}

void Behaviour_TargetSubscribe::onFirstFrame() {
  if (Manager_Agents* m = Manager_Agents::instance.get()) m->AddTarget(&transform());
  else Log::error("Behaviour_TargetSubscribe on '" + name() + "' needs a Manager_Agents in the scene");
}

void Behaviour_TargetSubscribe::onDisable() {
  if (Manager_Agents* m = Manager_Agents::instance.get()) m->RemoveTarget(&transform());
}

// Disabling may have removed the target already; RemoveTarget ignores one it does not find, so the
// second call does no harm.
void Behaviour_TargetSubscribe::onDestroy() {
  if (Manager_Agents* m = Manager_Agents::instance.get()) m->RemoveTarget(&transform());
}

}  // namespace qv
