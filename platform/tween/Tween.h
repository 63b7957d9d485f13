#pragma once
// One tween's record, kept in the Tweens pool and reused when the tween ends.
// Endpoints are packed into four floats: a position, scale or set of Euler
// angles uses three, a rotation or colour four, a plain value one.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/EasingCurve.h"
#include "platform/tween/TweenOptions.h"

namespace qv {

enum class TweenKind : uint8_t { Move, MoveAxis, Rotate, RotateEuler, Scale, Color, Value, Call };

using TweenValue = std::array<float, 4>;

class Tween {
 public:
  TweenKind kind = TweenKind::Call;
  bool alive = false;
  bool started = false;  // the start values are read when the delay is over
  bool local = false;
  bool realTime = false;
  bool bySpeed = false;  // `duration` holds a speed until the start
  bool tied = false;     // `tie` was set, so a null tie means its object is gone
  EasingCurve ease = kDefaultEase;
  LoopKind loopKind = LoopKind::Repeat;
  int loops = 1;  // below 0 repeats forever
  Axis axis = Axis::X;
  uint32_t generation = 0;
  double delay = 0;
  double duration = 0;
  double clock = 0;  // seconds of this tween's time since it was created
  Ref<Transform> target;
  Ref<Trackable> tie;
  TweenValue from{};
  TweenValue to{};
  std::function<Color()> getColor;
  std::function<void(Color)> setColor;
  std::function<void(float)> onValue;
  std::function<void(float)> onStep;
  std::function<void()> action;  // a delayed call's work
  std::function<void()> onDone;

  bool boundToTransform() const { return kind != TweenKind::Color && kind != TweenKind::Value && kind != TweenKind::Call; }
  // The transform or the tied object was destroyed.
  bool lost() const { return (boundToTransform() && !target) || (tied && !tie); }
  // Reads the start values from the target.
  void captureStart();
  // How far the tween goes, in its own unit (units, degrees, colour steps).
  float span() const;
  // Writes the value at eased progress `p`.
  void applyAt(float p);
  // Writes the exact end value, or the exact start when the last pass ran backwards.
  void applyEnd(bool atStart);
  // Drops callbacks and references so the record can be reused.
  void clear();
};

TweenValue pack(Vec3 v);
TweenValue pack(Quat q);
TweenValue pack(Color c);
Vec3 unpackVec3(const TweenValue& v);
Quat unpackQuat(const TweenValue& v);
Color unpackColor(const TweenValue& v);

// A number for log texts, in the shortest general form ("2.5", "-1").
std::string logNumber(double v);

}  // namespace qv
