#pragma once
// Settings for a whole branch of widgets: switching a panel's controls off
// while it stays visible, or letting the pointer pass through a decorative
// overlay.
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class UiGroup final : public Component {
 public:
  bool interactable = true;   // false: no control in this branch reacts
  bool blocksPointer = true;  // false: the pointer passes through every widget in this branch

  // What the enabled groups at and above the object say.
  static bool interactableAt(const SceneObject& object);
  static bool blocksPointerAt(const SceneObject& object);

  static void describe(Schema<UiGroup>& s);
};

}  // namespace qv
