#pragma once
// A persistent fill gauge from 0 to 1: the stored value animates onto an
// optional slider and percent text and announces whether the gauge is full.
#include <string>

#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class UiSlider;
class UiText;

class View_MysteryBox : public Component {
 private:
  bool _updateOnStart = false;

 public:
  std::string SAVE_KEY;

 private:
  float _animTime = 0.25f;
  Ref<UiSlider> _slider;
  Ref<UiText> _percentText;

 public:
  EventHook<> OnFull;
  EventHook<> OnNotFull;

 private:
  float _startValue = 0;
  float _targetValue = 0;
  float _currentValue = 0;

 public:
  static void describe(Schema<View_MysteryBox>& s);

  void onEnable() override;

  float currentValue() const { return _currentValue; }
  float startValue() const { return _startValue; }
  float targetValue() const { return _targetValue; }
  void AddValue(float amount);
  void UpdateValue();
  void Reset();

  void configure(bool updateOnStart, float animTime, float startValue, float targetValue) {
    _updateOnStart = updateOnStart;
    _animTime = animTime;
    _startValue = startValue;
    _targetValue = targetValue;
  }
  void setWidgets(UiSlider* slider, UiText* percentText);

 private:
  void Load();
  void Save();
  void show(float value);
};

}  // namespace qv
