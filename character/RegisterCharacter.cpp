/*
 * Enters the character records, enumerations and components in the caller's registry, each under a
 * string name. The movement enumerations for dashing and sliding come just before the components
 * whose fields use them. Two components are entered with their base class as a second type
 * argument.
 */
#include "character/RegisterCharacter.h"

#include "character/Behaviour_CameraShake.h"
#include "character/Behaviour_ExpressionChanger.h"
#include "character/Behaviour_HumanoidBaseAnimationController.h"
#include "character/Behaviour_JoystickControllable.h"
#include "character/Behaviour_PanCameraMove.h"
#include "character/Behaviour_PinchInput.h"
#include "character/Behaviour_PlayerReleaseJump.h"
#include "character/Behaviour_ProjectileParabola.h"
#include "character/Behaviour_SlideFollow.h"
#include "character/Behaviour_SwipeDash.h"
#include "character/Behaviour_ZoomPinch.h"
#include "character/CameraRigAxisLock.h"
#include "character/UnresetableJoystick.h"
#include "platform/input/UiJoystick.h"
#include "platform/render/CameraRig.h"
#include "platform/schema/Schema.h"

namespace qv {

// Names are given as text separate from the C++ identifiers, so renaming a class or enumerator in
// code leaves its registered name as it was until the string here is changed too.
void registerCharacterComponents(Registry& registry) {
  registry.record<ExpressionObject>("ExpressionObject");
  registry.record<ExpressionBlendShape>("ExpressionBlendShape");
  registry.component<Behaviour_ExpressionChanger>("Behaviour_ExpressionChanger");
  registry.component<Behaviour_PinchInput>("Behaviour_PinchInput");
  registry.component<Behaviour_ZoomPinch>("Behaviour_ZoomPinch");
  registry.component<Behaviour_PanCameraMove>("Behaviour_PanCameraMove");
  registry.component<Behaviour_CameraShake>("Behaviour_CameraShake");
  // The second type argument is the direct base class, a rig extension rather than a plain
  // component.
  registry.component<CameraRigAxisLock, CameraRigExtension>("CameraRigAxisLock");
  registry.component<Behaviour_PlayerReleaseJump>("Behaviour_PlayerReleaseJump");
  // A new enumerator has no entry until it is added to this list by hand.
  registry.enumeration<SwipeDashMovement>("SwipeDashMovement", {{"RigidbodyVelocity", SwipeDashMovement::RigidbodyVelocity},
                                                               {"CharacterController", SwipeDashMovement::CharacterController}});
  registry.component<Behaviour_SwipeDash>("Behaviour_SwipeDash");
  // Value 0 means acceleration here but velocity in the dash enumeration, so the two are not
  // interchangeable by number.
  registry.enumeration<SlideFollowMovement>(
      "SlideFollowMovement", {{"RigidbodyAcceleration", SlideFollowMovement::RigidbodyAcceleration},
                              {"CharacterController", SlideFollowMovement::CharacterController}});
  registry.component<Behaviour_SlideFollow>("Behaviour_SlideFollow");
  registry.component<Behaviour_ProjectileParabola>("Behaviour_ProjectileParabola");
  // CharacterController is 2 in this enumeration and 1 in the dash and slide ones, so a number
  // taken from one must not be reused in another.
  registry.enumeration<MovementType>("MovementType", {{"RigidbodyVelocity", MovementType::RigidbodyVelocity},
                                                      {"Transform", MovementType::Transform},
                                                      {"CharacterController", MovementType::CharacterController}});
  registry.component<Behaviour_JoystickControllable>("Behaviour_JoystickControllable");
  // UiJoystick is the class it derives from and whose press handling it extends.
  registry.component<UnresetableJoystick, UiJoystick>("UnresetableJoystick");
  registry.component<Behaviour_HumanoidBaseAnimationController>("Behaviour_HumanoidBaseAnimationController");
}

}  // namespace qv
