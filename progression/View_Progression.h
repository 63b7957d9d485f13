#pragma once
// Shows one progression as a slider, a filled image or a text, following
// the hub's update notification; it may name its progression by id, so the
// view and the progression can live on different objects or scenes.
#include <string>

#include "core/ExhibitionMode.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace qv {

template <class T>
class Schema;
class Behaviour_Progression;
class UiText;
class UiStyledText;
class UiSlider;
class UiImage;

class View_Progression : public Component {
 private:
  ExhibitionMode _exhibitionMode = ExhibitionMode::Slider;
  bool _currentAsLevel = false;
  std::string _progressionId;
  Ref<Behaviour_Progression> _progression;
  Ref<UiText> _text;
  Ref<UiStyledText> _styledTextUI;
  Ref<UiSlider> _slider;
  Ref<UiImage> _image;
  TweenHandle _sliderTween;

 public:
  static void describe(Schema<View_Progression>& s);

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onFirstFrame() override;

  void UpdateProgression();
  void TryToUpdate(Behaviour_Progression* progression);
  void Initialize();
  void GetReferences();
  void SubscribeToEvents();
  void UnsubscribeToEvents();
  void UpdateSlider();
  void UpdateImage();
  void UpdateTextRemaining();
  void UpdateTextTotal();
  void UpdateTextRemainingAndTotal();
  void UpdateTextCurrentAndTotal();

  Behaviour_Progression* progression() const { return _progression.get(); }
  void configure(ExhibitionMode mode, std::string progressionId, bool currentAsLevel = false) {
    _exhibitionMode = mode;
    _progressionId = std::move(progressionId);
    _currentAsLevel = currentAsLevel;
  }

 private:
  // The fraction of the level; a level without a requirement (a cap, the end of
  // a plain list) is shown full rather than divided by zero.
  float fraction() const;
  void writeText(const std::string& text);
};

}  // namespace qv
