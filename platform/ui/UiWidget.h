#pragma once
// Base of everything drawn on a canvas or reached by the pointer. The UI
// system finds the topmost widget under a pointer that is a raycast target,
// then hands the pointer to the nearest widget at or above it that accepts
// pointers (a button whose label was hit, a slider whose handle was hit).
// Game code writes its own widgets (an on-screen joystick) by overriding the
// pointer hooks. A widget needs a UiRect on its object to be drawn or hit.
#include "platform/runtime/Component.h"
#include "platform/ui/UiGeometry.h"

namespace qv {

class UiRect;
class UiCanvas;

struct UiPointer {
  int id = 0;
  Vec2 position;       // screen pixels
  Vec2 pressPosition;  // where it went down
  Vec2 delta;          // movement since the previous event of this pointer
};

class UiWidget : public Component {
 public:
  // The pointer can land on this widget's rectangle.
  virtual bool isRaycastTarget() const { return false; }
  // This widget takes the pointers that land on it or on plain widgets below it.
  virtual bool acceptsPointer() const { return false; }
  // A widget that accepts pointers but is not interactable still catches them, and does nothing.
  virtual bool isInteractable() const { return true; }

  virtual void onPointerDown(const UiPointer&) {}
  virtual void onPointerUp(const UiPointer&) {}
  // Released over the widget that got the press.
  virtual void onPointerClick(const UiPointer&) {}
  virtual void onDragBegin(const UiPointer&) {}
  virtual void onDrag(const UiPointer&) {}
  virtual void onDragEnd(const UiPointer&) {}

  UiRect* rect() const;
  UiCanvas* canvas() const;
};

// A widget the player operates: a raycast target of its own rectangle that
// accepts pointers while interactable.
class UiControl : public UiWidget {
 public:
  bool interactable = true;

  bool isRaycastTarget() const override { return true; }
  bool acceptsPointer() const override { return true; }
  // Its own flag and every group above it.
  bool isInteractable() const override;
};

}  // namespace qv
