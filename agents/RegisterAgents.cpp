/*
 * Makes the agent types known by name: navigation and behaviour-tree types first, then the tree
 * leaves, the search enumeration and the components. The leaves go into the BtLeaves table, the
 * rest through the registry passed in.
 */
#include "agents/RegisterAgents.h"

#include "agents/Action_PickQueuePosition.h"
#include "agents/Behaviour_Agent.h"
#include "agents/Behaviour_QueueReleaser.h"
#include "agents/Behaviour_TargetSubscribe.h"
#include "agents/Manager_Agents.h"
#include "platform/bt/BehaviourTree.h"
#include "platform/nav/RegisterNav.h"
#include "platform/schema/Schema.h"

namespace qv {

void registerAgentsComponents(Registry& registry) {
  registerNavComponents(registry);
  registerBehaviourTreeTypes(registry);
  registerAgentTreeLeaves();
  // A new FindMethod value needs a row here and a case in Behaviour_Agent::Setup, which otherwise
  // falls back to the distance search.
  registry.enumeration<FindMethod>("FindMethod", {{"Distance", FindMethod::Distance},
                                                  {"Weight", FindMethod::Weight},
                                                  {"DistanceAndWeights", FindMethod::DistanceAndWeights},
                                                  {"CustomMethod", FindMethod::CustomMethod}});
  registry.component<Manager_Agents>("Manager_Agents");
  registry.component<Behaviour_TargetSubscribe>("Behaviour_TargetSubscribe");
  registry.component<Behaviour_Agent>("Behaviour_Agent");
  registry.component<Behaviour_QueueReleaser>("Behaviour_QueueReleaser");
}

}  // namespace qv
