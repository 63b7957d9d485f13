/*
 * Draws one progression into whichever UI components sit on the same object. Updates from
 * Manager_Progression reach TryToUpdate, which binds or checks the progression by id, and
 * UpdateProgression then picks one drawing method from _exhibitionMode. The UI references are
 * looked up once, in onCreate, and a kind that is absent is skipped when drawing. The view listens
 * only while enabled.
 */
#include "progression/View_Progression.h"

#include "core/Extension_Behaviour.h"
#include "platform/schema/Schema.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "progression/Behaviour_Progression.h"
#include "progression/Manager_Progression.h"

namespace qv {

void View_Progression::describe(Schema<View_Progression>& s) {
  using Self = View_Progression;
  s.field("_exhibitionMode", &Self::_exhibitionMode)
      .field("_currentAsLevel", &Self::_currentAsLevel)
      .field("_progressionId", &Self::_progressionId)
      .field("_progression", &Self::_progression);
  s.op("UpdateProgression", &Self::UpdateProgression);
}

void View_Progression::onCreate() { GetReferences(); }
void View_Progression::onEnable() { SubscribeToEvents(); }
void View_Progression::onDisable() { UnsubscribeToEvents(); }

void View_Progression::onFirstFrame() {
  Extension_Behaviour::DoOnNextFrame(*this, [this] { Initialize(); });
}

void View_Progression::Initialize() {
  // Without a progression yet, the first matching update draws.
  if (_progression) UpdateProgression();
}

void View_Progression::GetReferences() {
  _text = getComponent<UiText>();
  _styledTextUI = getComponent<UiStyledText>();
  _slider = getComponent<UiSlider>();
  _image = getComponent<UiImage>();
}

void View_Progression::SubscribeToEvents() {
  Manager_Progression::OnProgressUpdate += Delegate<void(Behaviour_Progression*)>(this, &View_Progression::TryToUpdate);
}

void View_Progression::UnsubscribeToEvents() {
  Manager_Progression::OnProgressUpdate -= Delegate<void(Behaviour_Progression*)>(this, &View_Progression::TryToUpdate);
}

// While no progression is set, the first updated one whose id equals _progressionId is bound and
// drawn from then on. Once bound, ids are compared rather than pointers, so an update from another
// object with the same id also redraws the bound one.
void View_Progression::TryToUpdate(Behaviour_Progression* progression) {
  if (!progression) return;
  if (!_progression) {
    if (progression->id() != _progressionId) return;
    _progression = progression;
  } else if (progression->id() != _progression->id()) {
    return;
  }
  UpdateProgression();
}

void View_Progression::UpdateProgression() {
  if (!_progression) return;
  switch (_exhibitionMode) {
    case ExhibitionMode::Slider: UpdateSlider(); break;
    case ExhibitionMode::Image: UpdateImage(); break;
    case ExhibitionMode::TextRemaining: UpdateTextRemaining(); break;
    case ExhibitionMode::TextCurrent: UpdateTextTotal(); break;
    case ExhibitionMode::TextRemainingAndTotal: UpdateTextRemainingAndTotal(); break;
    case ExhibitionMode::TextCurrentAndTotal: UpdateTextCurrentAndTotal(); break;
  }
}

float View_Progression::fraction() const {
  const int64_t required = _progression->nextLevelProgressRequired();
  if (required == 0) return 1;
  // 30 points of 120 give 0.25; dividing the integers without the casts would give 0.
  return float(_progression->currentProgressInLevel()) / float(required);
}

void View_Progression::UpdateSlider() {
  if (!_slider) return;
  const float target = fraction();
  // The previous animation must end before a new value is chosen, or it would go on overwriting
  // the slider.
  _sliderTween.stop();
  // Only rises are animated. When a new level takes the fraction from 0.9 to 0.1, the slider jumps
  // there at once instead of running backwards.
  if (_slider->value() > target) {
    _slider->setValue(target);
    return;
  }
  // The callback holds its own Ref instead of the view and tests it at each step, because the
  // slider may be gone before the tween ends.
  Ref<UiSlider> slider = _slider;
  _sliderTween = runtime().system<Tweens>().value(_slider->value(), target, 0.1, [slider](float v) {
    if (slider) slider->setValue(v);
  });
}

void View_Progression::UpdateImage() {
  if (_image) _image->setFillAmount(fraction());
}

void View_Progression::writeText(const std::string& text) {
  if (_text) _text->setText(text);
  if (_styledTextUI) _styledTextUI->setText(text);
}

void View_Progression::UpdateTextRemaining() { writeText(std::to_string(_progression->remainProgressInLevel())); }

void View_Progression::UpdateTextTotal() {
  // At level 3 with 40 points gained inside it, this writes "3" when _currentAsLevel is set and
  // "40" otherwise.
  writeText(_currentAsLevel ? std::to_string(_progression->progressLevel())
                            : std::to_string(_progression->currentProgressInLevel()));
}

void View_Progression::UpdateTextRemainingAndTotal() {
  writeText(std::to_string(_progression->remainProgressInLevel()) + " / " +
            std::to_string(_progression->nextLevelProgressRequired()));
}

void View_Progression::UpdateTextCurrentAndTotal() {
  writeText(std::to_string(_progression->currentProgressInLevel()) + " / " +
            std::to_string(_progression->nextLevelProgressRequired()));
}

}  // namespace qv
