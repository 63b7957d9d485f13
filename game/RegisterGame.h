#pragma once

namespace qv {

class Registry;

// Registers every component and data type of the hammer game.
void registerGameComponents(Registry& registry);

}  // namespace qv
