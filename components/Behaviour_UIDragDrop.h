#pragma once
// Lets a widget be dragged: bound to a widget's drag event, it puts this
// object's rectangle under the pointer. The canvas is the nearest one above,
// taken when enabled.
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class UiCanvas;
struct UiPointer;

class Behaviour_UIDragDrop : public Component {
 public:
  static void describe(Schema<Behaviour_UIDragDrop>& s);

  void DragHandler(const UiPointer& pointer);
  // For event hooks: the last pointer of the UiPointerEvents on this object.
  void DragHandler();

  UiCanvas* canvas() const { return _canvas.get(); }

  void onEnable() override;

 private:
  Ref<UiCanvas> _canvas;
};

}  // namespace qv
