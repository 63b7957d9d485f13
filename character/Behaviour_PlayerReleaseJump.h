#pragma once
// A character that jumps forward when a finger lifts while it stands on the
// ground, falls under its own gravity and slows its forward run after landing.
#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
struct Finger;
class Behaviour_GroundDetector;
class CharacterMover;

class Behaviour_PlayerReleaseJump : public Component {
 public:
  static void describe(Schema<Behaviour_PlayerReleaseJump>& s);

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onFrame() override;

  void Jump(const Finger& finger);
  void EndJump();
  // The take-off speed that reaches a height of _jumpUpForce under _gravity.
  float takeOffSpeed() const;

  float _jumpUpForce = 1;
  float _gravity = -15;
  float _jumpForwardForce = 0;
  float _forwardSlowdownTime = 0.5f;
  Ref<Behaviour_GroundDetector> _groundDetector;
  Ref<CharacterMover> _characterController;
  float _terminalVelocity = 53;
  Vec3 _verticalVelocity;
  Vec3 _horizontalVelocity;
  EventHook<> OnJump;
  EventHook<> OnEndJump;

 private:
  Routine subscribeNextFrame();
  Routine jumpNextFrame();
  void unsubscribe();
  bool grounded() const;
  bool subscribed_ = false;
};

}  // namespace qv
