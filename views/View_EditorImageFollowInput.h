#pragma once
// A pointer image that shows where the player touches, for screen
// recordings: shown while the mouse button (or the first finger) is down,
// hidden when it is lifted, and kept under it.
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class UiImage;

class View_EditorImageFollowInput : public Component {
 public:
  static void describe(Schema<View_EditorImageFollowInput>& s);

  void onFirstFrame() override;
  void onFrame() override;

  UiImage* uiImage() const { return _uiImage.get(); }
  bool usesTouchInput() const { return _useTouchInput; }
  void setUseTouchInput(bool on) { _useTouchInput = on; }

 private:
  void follow(bool down, bool up, Vec2 screenPosition);
  void followMouse();
  void followFirstFinger();

  Ref<UiImage> _uiImage;
  bool _useTouchInput = false;
};

}  // namespace qv
