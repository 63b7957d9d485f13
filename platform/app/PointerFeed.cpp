/*
 * Maps pointer events onto numbered fingers of the input state. Touches pass straight through with
 * their number moved up by one, while the mouse goes through mouseDown_, which pairs a left press
 * with one lift or cancel.
 */
#include "platform/app/PointerFeed.h"

#include "platform/input/InputState.h"

namespace qv {

void PointerFeed::operator()(const PointerEvent& e) {
  if (e.kind == PointerKind::Touch) {
    // Touch 0 becomes finger 1, leaving 0 to the mouse.
    const int id = e.id + 1;
    switch (e.phase) {
      case PointerPhase::Down: input_.fingerDown(id, e.position); break;
      case PointerPhase::Move: input_.fingerMove(id, e.position); break;
      case PointerPhase::Up: input_.fingerUp(id, e.position); break;
      case PointerPhase::Cancel: input_.fingerCancel(id); break;
    }
    return;
  }
  switch (e.phase) {
    case PointerPhase::Down:
      if (e.button != 1 || mouseDown_) return;
      mouseDown_ = true;
      input_.fingerDown(0, e.position);
      return;
    case PointerPhase::Move:
      // A press that began outside the window has no finger to move.
      if (mouseDown_ && (e.buttons & 1u)) input_.fingerMove(0, e.position);
      return;
    case PointerPhase::Up:
      // Without a press on record there is no finger 0 to lift, so the release is dropped.
      if (e.button != 1 || !mouseDown_) return;
      mouseDown_ = false;
      input_.fingerUp(0, e.position);
      return;
    case PointerPhase::Cancel:
      if (!mouseDown_) return;
      mouseDown_ = false;
      input_.fingerCancel(0);
      return;
  }
}

}  // namespace qv
