/*
 * Declares the single call that enters the character types in a registry.
 */
#pragma once

namespace qv {

class Registry;

void registerCharacterComponents(Registry& registry);

}  // namespace qv
