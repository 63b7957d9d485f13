#pragma once

namespace qv {

class Registry;

// Registers every component type and enumeration of the game core.
void registerCoreComponents(Registry& registry);

}  // namespace qv
