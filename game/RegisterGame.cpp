/*
 * Enters the game's types in the registry it is given, each under a text name. Recordings go in as
 * plain data and the rest as components. The function keeps no state of its own and only makes
 * these calls, so a new component of this folder needs both its include above and a line here.
 */
#include "game/RegisterGame.h"

#include "game/Behaviour_VLM_AvoidCollisionTween.h"
#include "game/Behaviour_VLM_BestRunGhost.h"
#include "game/Behaviour_VLM_CameraFollow.h"
#include "game/Behaviour_VLM_ContactShadow.h"
#include "game/Behaviour_VLM_ControlChoice.h"
#include "game/Behaviour_VLM_FloatingJoystick.h"
#include "game/Behaviour_VLM_KeyboardInput.h"
#include "game/Behaviour_VLM_LevelRanking.h"
#include "game/Behaviour_VLM_LevelTheme.h"
#include "game/Behaviour_VLM_CheckPoint.h"
#include "game/Behaviour_VLM_CheckPointController.h"
#include "game/Behaviour_VLM_CollisionParticles.h"
#include "game/Behaviour_VLM_CustomGravity.h"
#include "game/Behaviour_VLM_GhostRecorder.h"
#include "game/Behaviour_VLM_HammerRetract.h"
#include "game/Behaviour_VLM_HitFeedback.h"
#include "game/Behaviour_VLM_InterstitialPacer.h"
#include "game/Behaviour_VLM_HammerRotation.h"
#include "game/Behaviour_VLM_HammerScaling.h"
#include "game/Behaviour_VLM_LockHeight.h"
#include "game/Behaviour_VLM_PlatformCollider.h"
#include "game/Behaviour_VLM_PlayerInput.h"
#include "game/Behaviour_VLM_SkyGradient.h"
#include "game/Behaviour_VLM_SpeedLimiter.h"
#include "game/Behaviour_VLM_StopWhenNotPlaying.h"
#include "game/Behaviour_VLM_MusicSetting.h"
#include "game/Behaviour_VLM_StoreGate.h"
#include "game/Behaviour_VLM_LookButton.h"
#include "game/Behaviour_VLM_SwingTrail.h"
#include "game/Behaviour_VLM_CoinExperience.h"
#include "game/View_VLM_DailyClaimed.h"
#include "game/Behaviour_VLM_ProgressionReward.h"
#include "game/Data_VLM_Recording.h"
#include "game/KillZone.h"
#include "game/Pendulum.h"
#include "game/Rotator.h"
#include "game/Behaviour_VLM_EnterEffect.h"
#include "game/Behaviour_VLM_PausePanel.h"
#include "game/View_VLM_GestureHint.h"
#include "game/View_VLM_PopIn.h"
#include "game/View_VLM_PressedTint.h"
#include "game/View_VLM_ShowWhenEarned.h"
#include "game/View_VLM_Toast.h"
#include "game/View_VLM_LevelNumber.h"
#include "platform/input/UiJoystick.h"
#include "platform/schema/Schema.h"

namespace qv {

void registerGameComponents(Registry& registry) {
  // Registered through data rather than component, as it is a plain struct of lists that does not
  // derive from Component.
  registry.data<Data_VLM_Recording>("Data_VLM_Recording");
  // The text name is written out by hand and the compiler does not compare it with the type, so a
  // slip in it would still build. Here and below, the two are spelled alike.
  registry.component<Behaviour_VLM_PlayerInput>("Behaviour_VLM_PlayerInput");
  // PlayerInput's `_hammerRotation` refers to this type; without one set, the input logs an error
  // and moves nothing.
  registry.component<Behaviour_VLM_HammerRotation>("Behaviour_VLM_HammerRotation");
  registry.component<Behaviour_VLM_HammerRetract>("Behaviour_VLM_HammerRetract");
  registry.component<Behaviour_VLM_HammerScaling>("Behaviour_VLM_HammerScaling");
  registry.component<Behaviour_VLM_CustomGravity>("Behaviour_VLM_CustomGravity");
  registry.component<Behaviour_VLM_SpeedLimiter>("Behaviour_VLM_SpeedLimiter");
  registry.component<Behaviour_VLM_LockHeight>("Behaviour_VLM_LockHeight");
  // Finds the player by the "Player" layer, while KillZone goes by the "Player" tag, so a player
  // object needs both to work with the two.
  registry.component<Behaviour_VLM_PlatformCollider>("Behaviour_VLM_PlatformCollider");
  registry.component<Behaviour_VLM_AvoidCollisionTween>("Behaviour_VLM_AvoidCollisionTween");
  registry.component<Behaviour_VLM_CollisionParticles>("Behaviour_VLM_CollisionParticles");
  registry.component<KillZone>("KillZone");
  registry.component<Pendulum>("Pendulum");
  registry.component<Rotator>("Rotator");
  // KillZone fetches this component from the player it touches and calls LoadCheckPoint on it, so
  // the two have to be available together.
  registry.component<Behaviour_VLM_CheckPointController>("Behaviour_VLM_CheckPointController");
  registry.component<Behaviour_VLM_CheckPoint>("Behaviour_VLM_CheckPoint");
  registry.component<Behaviour_VLM_GhostRecorder>("Behaviour_VLM_GhostRecorder");
  registry.component<Behaviour_VLM_BestRunGhost>("Behaviour_VLM_BestRunGhost");
  registry.component<Behaviour_VLM_CameraFollow>("Behaviour_VLM_CameraFollow");
  // Drives a Behaviour_GhostTrail and reads a RigidBody, neither of which is registered in this
  // function.
  registry.component<Behaviour_VLM_SwingTrail>("Behaviour_VLM_SwingTrail");
  registry.component<Behaviour_VLM_LookButton>("Behaviour_VLM_LookButton");
  registry.component<View_VLM_LevelNumber>("View_VLM_LevelNumber");
  registry.component<Behaviour_VLM_InterstitialPacer>("Behaviour_VLM_InterstitialPacer");
  registry.component<Behaviour_VLM_LevelTheme>("Behaviour_VLM_LevelTheme");
  registry.component<Behaviour_VLM_LevelRanking>("Behaviour_VLM_LevelRanking");
  registry.component<View_VLM_GestureHint>("View_VLM_GestureHint");
  registry.component<View_VLM_Toast>("View_VLM_Toast");
  registry.component<View_VLM_PopIn>("View_VLM_PopIn");
  registry.component<View_VLM_PressedTint>("View_VLM_PressedTint");
  registry.component<View_VLM_ShowWhenEarned>("View_VLM_ShowWhenEarned");
  registry.component<Behaviour_VLM_EnterEffect>("Behaviour_VLM_EnterEffect");
  registry.component<Behaviour_VLM_PausePanel>("Behaviour_VLM_PausePanel");
  registry.component<Behaviour_VLM_ContactShadow>("Behaviour_VLM_ContactShadow");
  // Its bands are ordinary child objects with a MeshVisual, so they need no type of their own
  // here.
  registry.component<Behaviour_VLM_SkyGradient>("Behaviour_VLM_SkyGradient");
  registry.component<Behaviour_VLM_HitFeedback>("Behaviour_VLM_HitFeedback");
  // Acts only through the PlayerInput in its `_input` field; with that unset it does nothing and
  // logs nothing.
  registry.component<Behaviour_VLM_StopWhenNotPlaying>("Behaviour_VLM_StopWhenNotPlaying");
  registry.component<Behaviour_VLM_ControlChoice>("Behaviour_VLM_ControlChoice");
  registry.component<Behaviour_VLM_KeyboardInput>("Behaviour_VLM_KeyboardInput");
  registry.component<Behaviour_VLM_MusicSetting>("Behaviour_VLM_MusicSetting");
  // No include above bears this type's name; its declaration arrives through another of the
  // headers.
  registry.component<View_VLM_MusicToggle>("View_VLM_MusicToggle");
  registry.component<Behaviour_VLM_StoreGate>("Behaviour_VLM_StoreGate");
  registry.component<Behaviour_VLM_CoinExperience>("Behaviour_VLM_CoinExperience");
  registry.component<View_VLM_DailyClaimed>("View_VLM_DailyClaimed");
  // Its default progression is "player_xp"; it ignores updates and level-ups of progressions with
  // another id.
  registry.component<Behaviour_VLM_ProgressionReward>("Behaviour_VLM_ProgressionReward");
  // The one entry that names a second type. UiJoystick is also the type of PlayerInput's
  // `_joystick` field, which joystick mode reads every frame, and it comes from the platform's
  // input headers rather than from this folder.
  registry.component<Behaviour_VLM_FloatingJoystick, UiJoystick>("Behaviour_VLM_FloatingJoystick");
}

}  // namespace qv
