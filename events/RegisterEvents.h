#pragma once

namespace qv {

class Registry;

// Registers every component type and enumeration of the events and triggers.
void registerEventsComponents(Registry& registry);

}  // namespace qv
