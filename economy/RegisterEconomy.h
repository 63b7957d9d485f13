/*
 * Declares the call that registers the economy's types.
 */
#pragma once
namespace qv {
class Registry;
void registerEconomyComponents(Registry& registry);
}  // namespace qv
