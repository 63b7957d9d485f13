#pragma once

namespace qv {

class Registry;

// Registers every component type and enumeration of the gameplay component catalogue.
void registerComponentsComponents(Registry& registry);

}  // namespace qv
