#pragma once
// Makes a liquid surface slosh when its container moves or turns, and settle
// again, through the material's "_WobbleX" and "_WobbleZ".
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class Drawable;

class Behaviour_ControlLiquidShaderWobble : public Component {
 public:
  static void describe(Schema<Behaviour_ControlLiquidShaderWobble>& s);

  void onCreate() override;
  void onFrame() override;

  float _maxWobble = 0.03f;
  float _wobbleSpeed = 1;
  float _recovery = 1;
  Vec3 _lastPos;
  Vec3 _velocity;
  Vec3 _lastRot;
  Vec3 _angularVelocity;
  float _wobbleAmountX = 0;
  float _wobbleAmountZ = 0;
  float _wobbleAmountToAddX = 0;
  float _wobbleAmountToAddZ = 0;
  float _pulse = 0;
  float _time = 0.5f;

 private:
  Ref<Drawable> _renderer;
};

}  // namespace qv
