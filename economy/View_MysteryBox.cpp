/*
 * Carries a fill value from preferences through a tween to the optional slider and percent text.
 * Enabling loads the target; AddValue raises it and calls UpdateValue, which saves it, animates
 * through show and ends by raising one of the two hooks.
 */
#include "economy/View_MysteryBox.h"

#include <algorithm>

#include "core/FloatText.h"
#include "platform/prefs/Prefs.h"
#include "platform/schema/Schema.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"

namespace qv {

void View_MysteryBox::describe(Schema<View_MysteryBox>& s) {
  s.field("_updateOnStart", &View_MysteryBox::_updateOnStart)
      .field("SAVE_KEY", &View_MysteryBox::SAVE_KEY)
      .field("_animTime", &View_MysteryBox::_animTime)
      .field("_slider", &View_MysteryBox::_slider)
      .field("_percentText", &View_MysteryBox::_percentText)
      .field("_startValue", &View_MysteryBox::_startValue)
      .field("_targetValue", &View_MysteryBox::_targetValue)
      .field("_currentValue", &View_MysteryBox::_currentValue);
  s.hook("OnFull", &View_MysteryBox::OnFull).hook("OnNotFull", &View_MysteryBox::OnNotFull);
  s.op("AddValue", &View_MysteryBox::AddValue)
      .op("UpdateValue", &View_MysteryBox::UpdateValue)
      .op("Reset", &View_MysteryBox::Reset);
}

void View_MysteryBox::setWidgets(UiSlider* slider, UiText* percentText) {
  _slider = slider;
  _percentText = percentText;
}

void View_MysteryBox::onEnable() {
  Load();
  if (_updateOnStart) UpdateValue();
}

void View_MysteryBox::Load() {
  // The target already set serves as the default, so a configured value survives when nothing is
  // stored under the key.
  float stored = Prefs::store().getFloat(SAVE_KEY, _targetValue);
  _targetValue = stored;
  _currentValue = stored;
  if (UiSlider* slider = _slider.get()) slider->setValue(stored);
}

void View_MysteryBox::Save() { Prefs::store().setFloat(SAVE_KEY, _targetValue); }

void View_MysteryBox::show(float value) {
  _currentValue = value;
  if (UiSlider* slider = _slider.get()) slider->setValue(value);
  if (UiText* text = _percentText.get()) text->setText(FloatText::whole(value * 100) + "%");
}

void View_MysteryBox::UpdateValue() {
  // Saved before the animation starts, so the new value is kept even if the tween never finishes.
  Save();
  // The callbacks hold a Ref instead of this and test it, because they run later, when the
  // component may be gone.
  Ref<View_MysteryBox> self = this;
  runtime().system<Tweens>()
      .value(_startValue, _targetValue, _animTime, [self](float v) {
        if (View_MysteryBox* box = self.get()) box->show(v);
      })
      .onComplete([self] {
        View_MysteryBox* box = self.get();
        if (!box) return;
        // Judged by the last value the tween passed to show, not by _targetValue.
        if (box->_currentValue >= 1) box->OnFull.raise();
        else box->OnNotFull.raise();
      })
      .tieTo(*this);
}

void View_MysteryBox::AddValue(float amount) {
  // Capped at full: 0.9 plus 0.25 gives 1, not 1.15.
  _targetValue = std::min(_targetValue + amount, 1.0f);
  UpdateValue();
}

// Touches only the target and its stored copy; the widgets and _currentValue stay as they are
// until the next update or load.
void View_MysteryBox::Reset() {
  _targetValue = 0;
  Save();
}

}  // namespace qv
