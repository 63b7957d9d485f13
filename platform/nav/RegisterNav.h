#pragma once

namespace qv {

class Registry;
// The grid graph, the path mover, the destination setter and the obstacle marker for scene files.
void registerNavComponents(Registry& registry);

}  // namespace qv
