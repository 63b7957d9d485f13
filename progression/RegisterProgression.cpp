/*
 * Makes the progression types known to a registry in one call, enumerations first, then the level
 * list, then the components, each under a fixed text name.
 */
#include "progression/RegisterProgression.h"

#include "core/ExhibitionMode.h"
#include "platform/schema/Schema.h"
#include "progression/Behaviour_OnProgressionLevel.h"
#include "progression/Behaviour_Progression.h"
#include "progression/Behaviour_ProgressionTrigger.h"
#include "progression/Behaviour_ProgressionTriggerCoin.h"
#include "progression/Data_LevelProgressList.h"
#include "progression/View_Progression.h"

namespace qv {

void registerProgressionComponents(Registry& registry) {
  // The text names are separate literals, so renaming an enumerator in the code does not change
  // the name registered here.
  registry.enumeration<LevelProgressAutoType>(
      "LevelProgressAutoType", {{"NONE", LevelProgressAutoType::NONE}, {"DOUBLE", LevelProgressAutoType::DOUBLE}});
  registry.enumeration<CustomActionType>(
      "CustomActionType", {{"NONE", CustomActionType::NONE}, {"ENA", CustomActionType::ENA}, {"DIS", CustomActionType::DIS}});
  // This name table comes from exhibitionModeNames instead of being spelled out here, so a new
  // mode gets its name there.
  registry.enumeration<ExhibitionMode>("ExhibitionMode", exhibitionModeNames());
  registry.data<Data_LevelProgressList>("Data_LevelProgressList");
  registry.component<Behaviour_Progression>("Behaviour_Progression");
  registry.component<Behaviour_OnProgressionLevel>("Behaviour_OnProgressionLevel");
  registry.component<Behaviour_ProgressionTrigger>("Behaviour_ProgressionTrigger");
  registry.component<Behaviour_ProgressionTriggerCoin>("Behaviour_ProgressionTriggerCoin");
  registry.component<View_Progression>("View_Progression");
}

}  // namespace qv
