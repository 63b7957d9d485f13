#pragma once
// The types the runner knows: the framework's and the game's, registered once per process into
// Registry::global() by the first command that reads a project.
#include <functional>

namespace qv {
class Registry;
}

namespace qv::app {

using GameRegistration = std::function<void(Registry&)>;

// What the game adds to the framework's types; set before the first registerComponents().
void setGameRegistration(GameRegistration registerGame);
void registerComponents();

}  // namespace qv::app
