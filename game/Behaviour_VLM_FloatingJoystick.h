#pragma once
// The on-screen joystick as a thumb meets it: its rectangle is the part of
// the screen where a press may land, the stick's base appears under the
// thumb where it goes down and hides again when it is lifted, so the player
// never has to find a fixed spot. It takes presses only while the game is in
// Play: over the win or pause panel it is hidden and lets presses through to
// their buttons. A scripted hold leaves the base where it rests, so a script's
// deflections mean the same thing whatever held the stick before.
#include "platform/input/UiJoystick.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_VLM_FloatingJoystick : public UiJoystick {
 public:
  static void describe(Schema<Behaviour_VLM_FloatingJoystick>& s);

  bool isRaycastTarget() const override;
  void onFirstFrame() override;
  void onFrame() override;
  void onPointerDown(const UiPointer& p) override;
  void onPointerUp(const UiPointer& p) override;

  // Whether the stick's base is shown.
  bool shown() const;

 private:
  static bool playing();
  void show(bool on);

  Vec2 _restPosition;
  bool _sawPlay = false;
  bool _hideAtFrame = false;
};

}  // namespace qv
