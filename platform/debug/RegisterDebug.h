#pragma once
// The debug tools the in-game debugger switches: performance monitor, console and inspector.
namespace qv {
class Registry;
void registerDebugComponents(Registry& registry);
}  // namespace qv
