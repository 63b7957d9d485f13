#pragma once
// The animation folder's types: clips, the clip player and the state machine.
namespace qv {

class Registry;

void registerAnimComponents(Registry& registry);

}  // namespace qv
