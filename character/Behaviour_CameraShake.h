#pragma once
// Shakes a virtual camera for a while through its noise stage.
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class VirtualCamera;

class Behaviour_CameraShake : public Component {
 public:
  static void describe(Schema<Behaviour_CameraShake>& s);

  void onEnable() override;
  void Shake();

  Ref<VirtualCamera> _virtualCamera;
  float _shakeTime = 1;
  float _shakeAmount = 1;
  bool _playOnEnable = false;
};

}  // namespace qv
