#pragma once

namespace qv {

class Registry;

// Registers the leaderboard's components and the name list data type.
void registerRankingComponents(Registry& registry);

}  // namespace qv
