#pragma once
// The first level's hint for a player who has not found the controls yet: a
// hand that slides to and fro over the screen with a line of text. It shows
// from the start, hides as soon as the player does something (a finger on the
// screen, the joystick held, an arrow key) and comes back after `_idleSeconds`
// without input, until the level is won. The ball keeps rolling a while after
// a push, so it is the player's input that counts, not the ball's motion.
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class SceneObject;
class UiJoystick;
class UiRect;

class View_VLM_GestureHint : public Component {
 public:
  static void describe(Schema<View_VLM_GestureHint>& s);

  bool hintShown() const;

  void onFirstFrame() override;
  void onFrame() override;

 private:
  void show(bool on);
  bool playerActs() const;

  Ref<SceneObject> _hint;
  Ref<UiRect> _hand;
  Ref<UiJoystick> _joystick;
  float _idleSeconds = 4;
  float _swingWidth = 160;   // canvas units the hand slides either way
  float _swingPeriod = 1.2f;  // seconds for one slide there and back

  float _idle = 0;
  float _phase = 0;
  Vec2 _handHome;
};

}  // namespace qv
