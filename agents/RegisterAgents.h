#pragma once

namespace qv {

class Registry;
// Agents, their manager and targets, the queue releaser, and the agents' behaviour-tree leaves.
void registerAgentsComponents(Registry& registry);

}  // namespace qv
