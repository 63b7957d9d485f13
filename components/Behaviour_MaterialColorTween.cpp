#include "components/Behaviour_MaterialColorTween.h"

#include "platform/log/Log.h"
#include "platform/render/Drawable.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"
#include "platform/tween/Tweens.h"

namespace qv {

void Behaviour_MaterialColorTween::describe(Schema<Behaviour_MaterialColorTween>& s) {
  using T = Behaviour_MaterialColorTween;
  s.field("_startChangeOnStart", &T::_startChangeOnStart)
      .field("_loop", &T::_loop)
      .field("_randomize", &T::_randomize)
      .field("_waitTime", &T::_waitTime)
      .field("_tweenTime", &T::_tweenTime)
      .field("_tweenEase", &T::_tweenEase)
      .field("_renderers", &T::_renderers)
      .field("_colors", &T::_colors)
      .field("_currentColorID", &T::_currentColorID)
      .field("_currentColor", &T::_currentColor);
  s.op("ChangeColor", &T::ChangeColor);
}

void Behaviour_MaterialColorTween::onCreate() { reserveCalls(1); }

// Each renderer gets its own copy of its material now rather than at the first change, which may
// come in the middle of play (a checkpoint reached) and would then allocate.
void Behaviour_MaterialColorTween::onFirstFrame() {
  for (const Ref<Drawable>& ref : _renderers)
    if (Drawable* r = ref.get()) r->material();
  if (_startChangeOnStart) ChangeColor();
}

Color Behaviour_MaterialColorTween::pickTarget() {
  if (!_randomize) return _colors[size_t(_currentColorID)];
  // With no other colour to go to, the current one is taken again rather than drawing forever.
  bool anotherExists = false;
  for (const Color& c : _colors) anotherExists = anotherExists || !(c == _currentColor);
  if (!anotherExists) return _colors.front();
  Color pick;
  do pick = _colors[size_t(runtime().random().range(0, int(_colors.size())))];
  while (pick == _currentColor);
  return pick;
}

void Behaviour_MaterialColorTween::ChangeColor() {
  if (_colors.empty()) {
    Log::warning("Behaviour_MaterialColorTween on '" + name() + "' has no colours to change to");
    return;
  }
  if (_currentColorID < 0 || size_t(_currentColorID) >= _colors.size()) _currentColorID = 0;
  const Color target = pickTarget();
  _currentColor = target;
  Tweens& tweens = runtime().system<Tweens>();
  _tween = {};
  for (const Ref<Drawable>& ref : _renderers) {
    Drawable* r = ref.get();
    if (!r) continue;
    Ref<Drawable> keep = r;
    _tween = tweens
                 .color([keep] { return keep ? keep->material().color() : Color{}; },
                        [keep](Color c) {
                          if (keep) keep->material().setColor(c);
                        },
                        target, _tweenTime)
                 .ease(_tweenEase)
                 .tieTo(*r);
  }
  ++_currentColorID;
  if (_randomize || size_t(_currentColorID) < _colors.size()) {
    chainNext();
  } else if (_loop) {
    _currentColorID = 0;
    chainNext();
  }
}

void Behaviour_MaterialColorTween::chainNext() {
  Ref<Behaviour_MaterialColorTween> self = this;
  auto next = [self] {
    if (self) self->callLater("ChangeColor", self->_waitTime);
  };
  // Without a renderer there is no tween to follow; the next change waits as long as a tween would.
  if (_tween.running()) _tween.onComplete(next);
  else runtime().system<Tweens>().delayedCall(_tweenTime, next).tieTo(*this);
}

}  // namespace qv
