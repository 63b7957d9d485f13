/*
 * Passes this object's transform to the current level bar as its start or its end, depending on a
 * serialized flag.
 */
#include "views/Behaviour_SetLevelSliderPosition.h"

#include "platform/schema/Schema.h"
#include "views/View_LevelSlider.h"

namespace qv {

void Behaviour_SetLevelSliderPosition::describe(Schema<Behaviour_SetLevelSliderPosition>& s) {
  s.field("_startPosition", &Behaviour_SetLevelSliderPosition::_startPosition);
  s.op("TrySetPosition", &Behaviour_SetLevelSliderPosition::TrySetPosition);
}

void Behaviour_SetLevelSliderPosition::onFirstFrame() { TrySetPosition(); }

void Behaviour_SetLevelSliderPosition::TrySetPosition() {
  // Looked up again on each call, so a bar registered after the first frame can still be served by
  // a later call.
  View_LevelSlider* bar = View_LevelSlider::instance.get();
  if (!bar) return;
  if (_startPosition) bar->SetStartTransform(&transform());
  else bar->SetEndTransform(&transform());
}

}  // namespace qv
