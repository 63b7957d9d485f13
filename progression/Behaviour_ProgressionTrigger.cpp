/*
 * While enabled, repeats a physics sphere check around its own position and turns a hit into
 * progress on the linked progression. CheckTrigger filters by layer, then by tag, and raises
 * OnTick last, so listeners run once the points have been added. Disabling the component cancels
 * the repeating call.
 */
#include "progression/Behaviour_ProgressionTrigger.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/schema/Schema.h"
#include "progression/Behaviour_Progression.h"

namespace qv {

void Behaviour_ProgressionTrigger::describe(Schema<Behaviour_ProgressionTrigger>& s) {
  using Self = Behaviour_ProgressionTrigger;
  s.field("_progression", &Self::_progression)
      .field("_tag", &Self::_tag)
      .field("_layer", &Self::_layer)
      .field("_range", &Self::_range)
      .field("_tickRate", &Self::_tickRate)
      .field("_progressPerTick", &Self::_progressPerTick);
  s.hook("OnTick", &Self::OnTick);
  s.op("CheckTrigger", &Self::CheckTrigger);
}

void Behaviour_ProgressionTrigger::onEnable() { callRepeating("CheckTrigger", 0, _tickRate); }

void Behaviour_ProgressionTrigger::onDisable() { cancelCalls(); }

void Behaviour_ProgressionTrigger::CheckTrigger() {
  int found = runtime().system<PhysicsWorld>().overlapSphereInto(transform().position(), _range, _colliderResult, 1,
                                                                uint32_t(_layer));
  if (found == 0 || !_colliderResult[0]) return;
  Collider* hit = _colliderResult[0];
  // Empties the slot so that no collider pointer is kept beyond this check.
  _colliderResult[0] = nullptr;
  if (!_tag.empty() && !hit->object().compareTag(_tag)) return;
  if (!_progression) return;
  // In single precision, as designers' fractions are written: 1 % of 5000 is 50, not 49.99.
  const float share = _progressPerTick * float(_progression->nextLevelProgressRequired());
  // The cast drops the fraction: 0.01 of 150 is 1.5 and adds 1, while 0.01 of 50 is 0.5 and is
  // lifted to 1.
  _progression->AddProgress(std::max<int64_t>(1, int64_t(share)));
  OnTick.raise();
}

}  // namespace qv
