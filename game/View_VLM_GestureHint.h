#pragma once
// The first level's hint for a player who has not found the controls yet: a
// hand that slides to and fro over the screen with a line of text. It shows
// from the start, hides once the player has moved, and comes back after
// `_idleSeconds` without a move, until the level is won. The player is the
// game manager's (whichever rig is on); "moved" is `_moveDistance` units away
// from where it was last seen resting.
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class SceneObject;
class UiRect;

class View_VLM_GestureHint : public Component {
 public:
  static void describe(Schema<View_VLM_GestureHint>& s);

  bool hintShown() const;

  void onFirstFrame() override;
  void onFrame() override;

 private:
  void show(bool on);

  Ref<SceneObject> _hint;
  Ref<UiRect> _hand;
  float _idleSeconds = 4;
  float _moveDistance = 0.6f;
  float _swingWidth = 160;   // canvas units the hand slides either way
  float _swingPeriod = 1.2f;  // seconds for one slide there and back

  bool _hasRest = false;
  Vec3 _rest;
  float _idle = 0;
  float _phase = 0;
  Vec2 _handHome;
};

}  // namespace qv
