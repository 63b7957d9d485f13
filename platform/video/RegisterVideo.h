/*
 * Declares the call that adds the video components to a registry.
 */
#pragma once

namespace qv {

class Registry;

void registerVideoComponents(Registry& registry);

}  // namespace qv
