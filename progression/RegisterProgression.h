#pragma once

namespace qv {

class Registry;

// Registers every component, data and enumeration type of the progressions.
void registerProgressionComponents(Registry& registry);

}  // namespace qv
