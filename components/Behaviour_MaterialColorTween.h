#pragma once
// Cycles the colour of several renderers' materials through a list, in order
// or at random, with a wait between one colour's tween and the next.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"
#include "platform/tween/EasingCurve.h"
#include "platform/tween/TweenHandle.h"

namespace qv {

template <class T>
class Schema;
class Drawable;

class Behaviour_MaterialColorTween : public Component {
 public:
  static void describe(Schema<Behaviour_MaterialColorTween>& s);

  void onCreate() override;
  void onFirstFrame() override;
  void ChangeColor();

  bool _startChangeOnStart = false;
  bool _loop = false;
  bool _randomize = false;
  float _waitTime = 0;
  float _tweenTime = 1;
  EasingCurve _tweenEase = EasingCurve::Linear;
  std::vector<Ref<Drawable>> _renderers;
  std::vector<Color> _colors;
  int _currentColorID = 0;
  Color _currentColor{1, 1, 1, 1};
  TweenHandle _tween;

 private:
  Color pickTarget();
  void chainNext();
};

}  // namespace qv
