#pragma once
// Makes the render component types, records and enumerations known to scene files.
namespace qv {

class Registry;

void registerRenderComponents(Registry& registry);

}  // namespace qv
