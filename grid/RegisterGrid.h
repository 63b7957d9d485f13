#pragma once

namespace qv {

class Registry;
// The board, its cells' indicators, blocks, the block spawner, the three merge inputs and the grid visualizer.
void registerGridComponents(Registry& registry);

}  // namespace qv
