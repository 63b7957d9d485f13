#pragma once
// Pulls a character mover downwards every frame, by its own gravity or the
// physics world's.
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;
class CharacterMover;

class Behaviour_CharacterControllerGravity : public Component {
 public:
  static void describe(Schema<Behaviour_CharacterControllerGravity>& s);

  float customGravity() const { return _customGravity; }
  bool usesCustomGravity() const { return _useCustomGravity; }
  void SetCustomGravity(float v);
  void setUseCustomGravity(bool on) { _useCustomGravity = on; }

  void onFrame() override;

 private:
  bool _useCustomGravity = true;
  float _customGravity = -9.8f;
};

}  // namespace qv
