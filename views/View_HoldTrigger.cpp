/*
 * Turns a hold zone's remaining time into whichever display the exhibition mode selects. While
 * enabled, the view listens to the zone's OnUpdate, and each call goes through UpdateTimer, which
 * picks one drawing method. The slider shows the share of time left, whereas the image shows the
 * share already held. Widgets are looked up once on the view's own object, and each is optional.
 */
#include "views/View_HoldTrigger.h"

#include "core/FloatText.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "views/Behaviour_HoldTrigger.h"

namespace qv {

void View_HoldTrigger::describe(Schema<View_HoldTrigger>& s) {
  using Self = View_HoldTrigger;
  s.field("_exhibitionMode", &Self::_exhibitionMode)
      .field("_fullIsEmpty", &Self::_fullIsEmpty)
      .field("_holdTrigger", &Self::_holdTrigger);
  s.op("UpdateTimer", &Self::UpdateTimer);
}

void View_HoldTrigger::onCreate() {
  _text = getComponent<UiText>();
  _styledTextUI = getComponent<UiStyledText>();
  _slider = getComponent<UiSlider>();
  _image = getComponent<UiImage>();
}

void View_HoldTrigger::onEnable() {
  if (_holdTrigger) _holdTrigger->OnUpdate.addListener({this, &View_HoldTrigger::UpdateTimer});
}

void View_HoldTrigger::onDisable() {
  // Removes the same object and method pair that onEnable added, so switching the view off and on
  // doesn't stack listeners.
  if (_holdTrigger) _holdTrigger->OnUpdate.removeListener({this, &View_HoldTrigger::UpdateTimer});
}

// Draws once without waiting for the zone's first OnUpdate.
void View_HoldTrigger::onFirstFrame() { UpdateTimer(); }

void View_HoldTrigger::UpdateTimer() {
  // The drawing methods dereference the zone without testing it, so this check has to come before
  // them.
  if (!_holdTrigger) return;
  switch (_exhibitionMode) {
    case ExhibitionMode::Slider: UpdateSlider(); break;
    case ExhibitionMode::Image: UpdateImage(); break;
    case ExhibitionMode::TextRemaining: UpdateTextRemaining(); break;
    case ExhibitionMode::TextRemainingAndTotal: UpdateTextTotalAndRemaining(); break;
    case ExhibitionMode::TextCurrent:
    case ExhibitionMode::TextCurrentAndTotal: break;
  }
}

// A zone of no duration is done at once: shown as fully held rather than divided by zero.
static float remainingShare(const Behaviour_HoldTrigger& zone) {
  return zone.timeToTrigger() > 0 ? zone.remainingTime() / zone.timeToTrigger() : 0.0f;
}

void View_HoldTrigger::UpdateSlider() {
  if (_slider) _slider->setValue(remainingShare(*_holdTrigger));
}

void View_HoldTrigger::UpdateImage() {
  if (!_image) return;
  // With 1 of 4 seconds left the share is 0.25, so the image is filled to 0.75 while the slider
  // would stand at 0.25.
  float fill = 1 - remainingShare(*_holdTrigger);
  // Only a completed hold drops to empty; a fill of 0.99 is still drawn as it is.
  if (_fullIsEmpty && fill >= 1) fill = 0;
  _image->setFillAmount(fill);
}

void View_HoldTrigger::writeText(const std::string& text) {
  if (_text) _text->setText(text);
  if (_styledTextUI) _styledTextUI->setText(text);
}

void View_HoldTrigger::UpdateTextRemaining() { writeText(FloatText::fixedNoDecimals(_holdTrigger->remainingTime())); }

void View_HoldTrigger::UpdateTextTotalAndRemaining() {
  writeText(FloatText::fixedNoDecimals(_holdTrigger->remainingTime()) + " / " +
            FloatText::general(_holdTrigger->timeToTrigger()));
}

}  // namespace qv
