#pragma once
// Makes the UI's component types, records and enumerations known to scene files.
namespace qv {

class Registry;

void registerUiComponents(Registry& registry);

}  // namespace qv
