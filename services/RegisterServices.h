#pragma once

namespace qv {

class Registry;

// Registers the services' component and data types, and their start-up hooks.
void registerServicesComponents(Registry& registry);

}  // namespace qv
