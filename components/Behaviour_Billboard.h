#pragma once
// Turns its object, after every frame, to face the same way as the camera.
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class Camera;

class Behaviour_Billboard : public Component {
 public:
  static void describe(Schema<Behaviour_Billboard>& s);

  bool useMainCamera = true;
  Ref<Camera> m_Camera;

  void onFirstFrame() override;
  void onLateFrame() override;
};

}  // namespace qv
