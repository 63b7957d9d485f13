#pragma once
// An on-screen joystick. Its own rectangle is where a press may land; the
// background is the stick's base and the handle, a child of the background
// anchored at its centre, shows the deflection. While a pointer holds the
// joystick the handle follows it inside `handleRange` canvas units of the
// background's pivot; released, the deflection goes back to 0, unless
// `keepLastDeflection` keeps it until the next press moves it.
//
// direction() has x to the right and y up and a length from 0 at rest to 1 at
// full deflection. Deflections shorter than `deadZone` read 0 and the rest of
// the range is stretched to 0..1, so the value grows smoothly past the dead
// zone instead of jumping to it.
//
// Variants override the pointer hooks and onFirstFrame (the widget's start);
// a scripted hold goes through the same hooks, as a finger would.
#include "platform/runtime/Ref.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiWidget.h"

namespace qv {

template <class T>
class Schema;

class UiJoystick : public UiControl {
 public:
  // The pointer id of a hold from an input script; real pointers are 0 and up.
  static constexpr int kScriptPointer = -1;

  Ref<UiRect> background;
  Ref<UiRect> handle;
  float handleRange = 100;  // canvas units of handle travel at full deflection
  float deadZone = 0;       // 0..1 of the range
  bool keepLastDeflection = false;

  Vec2 direction() const;
  float horizontal() const { return direction().x; }
  float vertical() const { return direction().y; }
  // Where the handle is, before the dead zone: each axis −1..1, length at most 1.
  Vec2 deflection() const { return deflection_; }
  bool held() const { return held_; }

  // Holds the stick at this deflection as a finger would (each axis clamped
  // to −1..1, the length capped at 1), until release().
  void hold(Vec2 deflection);
  // Lifts a scripted hold as a finger would; false when there was none.
  bool release();
  bool heldByScript() const { return scriptHold_; }

  // A screen point as an anchored position of the background in its parent:
  // assigning it to background->anchoredPosition puts the background's pivot
  // on that point. Without a background, the point in this rectangle's units
  // from its pivot.
  Vec2 screenToLocalInParent(Vec2 screen) const;

  void onFirstFrame() override;
  void onDisable() override;
  void onPointerDown(const UiPointer& p) override;
  void onDrag(const UiPointer& p) override;
  void onPointerUp(const UiPointer& p) override;

  static void describe(Schema<UiJoystick>& s);

 protected:
  // Ends the hold and keeps the deflection; a variant whose pointer-up skips
  // this class's calls it, so held() reads false again.
  void endHold();
  // Moves the handle to the pointer's screen position, inside the range.
  void follow(Vec2 screen);
  void setDeflection(Vec2 deflection);
  void showDeflection();
  // The rectangle the deflection is measured from: the background, else this one.
  UiRect* base() const;
  // The pointer holding the stick (kScriptPointer for a script's hold).
  int heldPointer() const { return pointer_; }

 private:
  Vec2 screenPointOf(Vec2 deflection) const;

  Vec2 deflection_;
  bool held_ = false;
  int pointer_ = 0;
  bool scriptHold_ = false;
};

}  // namespace qv
