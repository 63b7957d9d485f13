#pragma once
// Tells whether something lies beneath the object: a ray straight down, up to
// a range, against chosen layers and optionally a tag. Detection runs every
// 0.01 s of game time while enabled, or after every frame when asked to; the
// callbacks fire only on a change.
#include <cstdint>
#include <string>

#include "platform/events/CallbackSlot.h"
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_GroundDetector : public Component {
 public:
  static constexpr float kInterval = 0.01f;

  static void describe(Schema<Behaviour_GroundDetector>& s);

  CallbackSlot<> OnGroundEnter;
  CallbackSlot<> OnGroundExit;

  bool isGrounded() const { return _isGrounded; }
  void setUseLateUpdate(bool on) { _useLateUpdate = on; }
  void setGroundTag(std::string tag) { _groundTag = std::move(tag); }
  void setGroundLayer(int32_t mask) { _groundLayer = mask; }
  void setRange(float range) { _range = range; }

  // One detection; the timed schedule calls it by name.
  void CheckGround();

  void onEnable() override;
  void onDisable() override;
  void onLateFrame() override;

 private:
  bool groundBelow() const;

  bool _useLateUpdate = false;
  std::string _groundTag;
  int32_t _groundLayer = -1;
  float _range = 5;
  bool _isGrounded = false;
};

}  // namespace qv
