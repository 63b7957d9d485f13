/*
 * Drives the slider with the negated distance between two transforms. StartSlider measures the
 * distance once to fix the range, and UpdateSlider then moves the value within it on every frame
 * of play. Both do nothing until the slider and the two ends exist, so the ends may be supplied in
 * any order; replacing either one measures the range afresh.
 */
#include "views/View_LevelSlider.h"

#include <cmath>

#include "core/Extension_Behaviour.h"
#include "core/GameManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiSlider.h"

namespace qv {

void View_LevelSlider::describe(Schema<View_LevelSlider>& s) {
  using Self = View_LevelSlider;
  s.field("_axisToComapre", &Self::_axisToComapre)
      .field("_start", &Self::_start)
      .field("_end", &Self::_end)
      .field("_updateSlider", &Self::_updateSlider);
  // The setters are overloaded, so the casts select the versions that take a scene object.
  s.op("SetStartTransform", static_cast<void (Self::*)(SceneObject*)>(&Self::SetStartTransform))
      .op("SetEndTransform", static_cast<void (Self::*)(SceneObject*)>(&Self::SetEndTransform))
      .op("StartSlider", &Self::StartSlider)
      .op("UpdateSlider", &Self::UpdateSlider);
}

// A later bar removes itself (the component only), quietly.
bool View_LevelSlider::onSecondInstance() {
  runtime().destroy(*this);
  return false;
}

void View_LevelSlider::onSingletonCreate() {
  _levelSlider = object().getComponent<UiSlider>();
}

void View_LevelSlider::onFirstFrame() {
  // Set up once the whole first frame has run, so markers and movers placed in it count.
  Extension_Behaviour::DoOnNextFrame(*this, [this] { StartSlider(); });
}

void View_LevelSlider::onFrame() { UpdateSlider(); }

void View_LevelSlider::SetStartTransform(Transform* newStart) {
  // Null is accepted: ready() then fails, and the bar keeps its last range and value until both
  // ends are set again.
  _start = newStart;
  StartSlider();
}

void View_LevelSlider::SetEndTransform(Transform* newEnd) {
  _end = newEnd;
  StartSlider();
}

void View_LevelSlider::SetStartTransform(SceneObject* newStart) {
  SetStartTransform(newStart ? &newStart->transform() : nullptr);
}

void View_LevelSlider::SetEndTransform(SceneObject* newEnd) { SetEndTransform(newEnd ? &newEnd->transform() : nullptr); }

// Needs both ends, which callers check through ready(). For ends at (0, 0, 0) and (3, 0, 4) it
// gives 3 along X, 4 along Z and 5 for All. It has no sign, so passing the goal makes the distance
// grow again.
float View_LevelSlider::distance() const {
  Vec3 a = _start->position(), b = _end->position();
  switch (_axisToComapre) {
    case CompareAxis::X: return std::fabs(a.x - b.x);
    case CompareAxis::Y: return std::fabs(a.y - b.y);
    case CompareAxis::Z: return std::fabs(a.z - b.z);
    case CompareAxis::All: break;
  }
  return (a - b).length();
}

void View_LevelSlider::StartSlider() {
  if (!ready()) return;
  float d = distance();
  // A starting distance of 20 gives a range of -20 to 0; with 5 left the value is -5, three
  // quarters of the way. The range is set before the value that has to lie in it.
  _levelSlider->setMinValue(-d);
  _levelSlider->setMaxValue(0);
  _levelSlider->setValue(-d);
}

void View_LevelSlider::UpdateSlider() {
  GameManager* gm = GameManager::instance.get();
  // Outside the Play state the bar holds its last value.
  if (!_updateSlider || !gm || gm->gameState != GameState::Play || !ready()) return;
  _levelSlider->setValue(-distance());
}

}  // namespace qv
