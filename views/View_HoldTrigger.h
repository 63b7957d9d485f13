/*
 * Holds the zone to watch, the display mode and the widgets found on the view's own object.
 * UpdateTimer is the entry point that checks for a zone; the other Update methods need one to be
 * set.
 */
#pragma once
// Shows a hold zone's countdown as a slider, a filling image or a text.
#include "core/ExhibitionMode.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "views/Behaviour_HoldTrigger.h"

namespace qv {

template <class T>
class Schema;

class UiText;
class UiStyledText;
class UiSlider;
class UiImage;

class View_HoldTrigger : public Component {
 private:
  ExhibitionMode _exhibitionMode = ExhibitionMode::Slider;
  // Affects the image mode only: a finished hold is drawn as an empty image instead of a full one.
  bool _fullIsEmpty = false;
  Ref<Behaviour_HoldTrigger> _holdTrigger;
  Ref<UiText> _text;
  Ref<UiStyledText> _styledTextUI;
  Ref<UiSlider> _slider;
  Ref<UiImage> _image;

 public:
  static void describe(Schema<View_HoldTrigger>& s);

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onFirstFrame() override;

  void UpdateTimer();
  void UpdateSlider();
  void UpdateImage();
  void UpdateTextRemaining();
  void UpdateTextTotalAndRemaining();

  // Only stores the values and neither subscribes nor redraws. The listener is attached in
  // onEnable to the zone set at that time, so call this before the view is enabled.
  void configure(Behaviour_HoldTrigger* zone, ExhibitionMode mode, bool fullIsEmpty = false) {
    _holdTrigger = zone;
    _exhibitionMode = mode;
    _fullIsEmpty = fullIsEmpty;
  }

 private:
  void writeText(const std::string& text);
};

}  // namespace qv
