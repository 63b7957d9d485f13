/*
 * Tells a Registry about the gameplay types, pairing C++ types with names given as text. The
 * public function makes its calls in one fixed sequence and keeps no state of its own.
 * Enumerations come with a list of value names, while components, records and data types are
 * passed as template arguments with a name. Easing curves are the exception among the
 * enumerations: a local helper builds their names from the tween library's own table instead of a
 * written list.
 */
#include "components/RegisterComponents.h"

#include <cctype>
#include <string>
#include <vector>

#include "components/Behaviour_AutoMove.h"
#include "components/Behaviour_AutoRotate.h"
#include "components/Behaviour_Billboard.h"
#include "components/Behaviour_CharacterControllerGravity.h"
#include "components/Behaviour_DestroyAfterTime.h"
#include "components/Behaviour_DetachFromParent.h"
#include "components/Behaviour_ControlLiquidShaderWobble.h"
#include "components/Behaviour_CustomAnimationSpeed.h"
#include "components/Behaviour_Explosion.h"
#include "components/Behaviour_FloatValueShaderController.h"
#include "components/Behaviour_MaterialColorTween.h"
#include "components/Behaviour_MaterialOffsetMove.h"
#include "components/Behaviour_SetShaderFillBound.h"
#include "components/Behaviour_TextColorRandomizer.h"
#include "components/Behaviour_FitChildsIntoCamera.h"
#include "components/Behaviour_GameTip.h"
#include "components/Behaviour_GenericLife.h"
#include "components/Behaviour_GhostTrail.h"
#include "components/Behaviour_AfterImage.h"
#include "components/Behaviour_GroundDetector.h"
#include "components/Behaviour_SelectOption.h"
#include "components/Behaviour_Mergeable.h"
#include "components/Behaviour_Stackeable.h"
#include "components/Behaviour_SimpleSpawner.h"
#include "components/Behaviour_ChairDanceSpawner.h"
#include "components/Data_PossibleCombinations.h"
#include "components/Behaviour_UIDragDrop.h"
#include "platform/schema/Schema.h"
#include "platform/tween/EasingCurve.h"

namespace qv {

namespace {

// Easing curves by their names ("Linear", "OutQuad", "InOutBounce", ...), for tweens authored in scene files.
void registerEasingCurves(Registry& registry) {
  // The pairs are collected first because the registry takes the whole list in one call.
  std::vector<std::pair<std::string, EasingCurve>> names;
  // Casting i to EasingCurve relies on the curves being numbered from 0 to kEaseCount - 1 without
  // gaps.
  for (int i = 0; i < kEaseCount; ++i) {
    std::string name(easeName(EasingCurve(i)));
    // Only the first letter changes, so inOutBounce would become InOutBounce. The cast to unsigned
    // char matters because toupper is undefined for a negative char.
    name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    names.emplace_back(std::move(name), EasingCurve(i));
  }
  registry.enumeration<EasingCurve>("EasingCurve", std::move(names));
}

}  // namespace

// Each name is a literal beside the template argument and is not derived from it, so a renamed
// class keeps its old registered name until the text is changed too. A new type needs its header
// included above as well as a call here.
void registerComponentsComponents(Registry& registry) {
  // A new MoveType value needs its own pair in this list to have a registered name.
  registry.enumeration<MoveType>("MoveType", {{"RigidbodyForce", MoveType::RigidbodyForce},
                                              {"RigidbodyVelocity", MoveType::RigidbodyVelocity},
                                              {"RigidbodyMovePosition", MoveType::RigidbodyMovePosition},
                                              {"DirectTranslate", MoveType::DirectTranslate},
                                              {"CharacterController", MoveType::CharacterController}});
  registry.component<Behaviour_AutoMove>("Behaviour_AutoMove");
  registry.component<Behaviour_AutoRotate>("Behaviour_AutoRotate");
  registry.component<Behaviour_CharacterControllerGravity>("Behaviour_CharacterControllerGravity");
  registry.component<Behaviour_GroundDetector>("Behaviour_GroundDetector");
  registry.component<Behaviour_GenericLife>("Behaviour_GenericLife");
  registry.component<Behaviour_Explosion>("Behaviour_Explosion");
  registry.component<Behaviour_DestroyAfterTime>("Behaviour_DestroyAfterTime");
  registry.component<Behaviour_DetachFromParent>("Behaviour_DetachFromParent");
  registry.component<Behaviour_Billboard>("Behaviour_Billboard");
  registry.component<Behaviour_UIDragDrop>("Behaviour_UIDragDrop");
  registry.record<Option>("Option");
  registry.component<Behaviour_SelectOption>("Behaviour_SelectOption");
  registry.component<Behaviour_GameTip>("Behaviour_GameTip");
  registry.enumeration<ZoomOutMode>("ZoomOutMode", {{"FOV", ZoomOutMode::FOV}});
  registry.component<Behaviour_FitChildsIntoCamera>("Behaviour_FitChildsIntoCamera");
  registerEasingCurves(registry);
  registry.component<Behaviour_MaterialColorTween>("Behaviour_MaterialColorTween");
  registry.component<Behaviour_TextColorRandomizer>("Behaviour_TextColorRandomizer");
  registry.component<Behaviour_MaterialOffsetMove>("Behaviour_MaterialOffsetMove");
  registry.component<Behaviour_SetShaderFillBound>("Behaviour_SetShaderFillBound");
  registry.component<Behaviour_FloatValueShaderController>("Behaviour_FloatValueShaderController");
  registry.component<Behaviour_ControlLiquidShaderWobble>("Behaviour_ControlLiquidShaderWobble");
  registry.component<Behaviour_GhostTrail>("Behaviour_GhostTrail");
  registry.component<Behaviour_AfterImage>("Behaviour_AfterImage");
  registry.component<Behaviour_CustomAnimationSpeed>("Behaviour_CustomAnimationSpeed");
  // Combination is the element type of the list inside Data_PossibleCombinations, and it goes in
  // as a record of its own ahead of the type that holds it.
  registry.record<Combination>("Combination");
  // Registered through data rather than component, since this struct does not derive from
  // Component and has no lifecycle methods.
  registry.data<Data_PossibleCombinations>("Data_PossibleCombinations");
  registry.component<Behaviour_Mergeable>("Behaviour_Mergeable");
  registry.component<Behaviour_Stackeable>("Behaviour_Stackeable");
  registry.record<TemplateVariant>("TemplateVariant");
  registry.component<Behaviour_SimpleSpawner>("Behaviour_SimpleSpawner");
  registry.record<SpawnableTemplate>("SpawnableTemplate");
  registry.component<Behaviour_ChairDanceSpawner>("Behaviour_ChairDanceSpawner");
}

}  // namespace qv
