#pragma once
// Every component, data and enumeration type of the engine runtime and the framework, the
// types a game's own registration adds to.
namespace qv {

class Registry;

void registerFrameworkComponents(Registry& registry);

}  // namespace qv
