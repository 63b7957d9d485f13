#pragma once

namespace qv {

class Registry;

// Registers every component type and enumeration of the HUD and screen views.
void registerViewsComponents(Registry& registry);

}  // namespace qv
