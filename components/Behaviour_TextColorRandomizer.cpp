/*
 * Moves a label's colour toward the next entry of colorRange and starts over after the last; the
 * order is fixed, not random. currentColorID is the entry being left, and it advances once all
 * channels have arrived.
 */
#include "components/Behaviour_TextColorRandomizer.h"

#include <algorithm>

#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Time.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiText.h"

namespace qv {
namespace {

// Stopping at the end value makes the result land exactly on it, which the equality test in
// onFrame relies on: from 0.9 to 1 with a step of 0.25 gives 1, not 1.15.
float toward(float from, float to, float maxStep) {
  if (from < to) return std::min(from + maxStep, to);
  return std::max(from - maxStep, to);
}

}  // namespace

void Behaviour_TextColorRandomizer::describe(Schema<Behaviour_TextColorRandomizer>& s) {
  using T = Behaviour_TextColorRandomizer;
  s.field("switchSpeed", &T::switchSpeed)
      .field("colorRange", &T::colorRange)
      .field("currentColor", &T::currentColor)
      .field("currentColorID", &T::currentColorID);
}

void Behaviour_TextColorRandomizer::apply() {
  if (UiTextWidget* label = object().getComponent<UiTextWidget>()) label->color = currentColor;
}

void Behaviour_TextColorRandomizer::onFirstFrame() {
  if (colorRange.empty()) return;
  currentColor = colorRange[0];
  apply();
}

void Behaviour_TextColorRandomizer::onFrame() {
  if (colorRange.empty()) return;
  if (currentColorID < 0 || size_t(currentColorID) >= colorRange.size()) currentColorID = 0;
  const size_t next = size_t(currentColorID) + 1;
  // With three colours and an id of 2, next is 3 and the fade returns to entry 0.
  const Color target = next < colorRange.size() ? colorRange[next] : colorRange[0];
  const float step = switchSpeed * float(time().delta);
  // The step is shared, so channels with less distance to cover arrive earlier and wait.
  currentColor = {toward(currentColor.r, target.r, step), toward(currentColor.g, target.g, step),
                  toward(currentColor.b, target.b, step), toward(currentColor.a, target.a, step)};
  apply();
  if (currentColor == target && ++currentColorID >= int(colorRange.size())) currentColorID = 0;
}

}  // namespace qv
