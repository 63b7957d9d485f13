#pragma once
// A project's files may be links, but only to files inside the project: a link that leads out of
// the folder would let a scene read anything the player can.
#include <optional>
#include <string>

namespace qv {

// Why `file` (a path inside `folder`, "" for the working folder) is refused: it resolves, through
// links, to somewhere outside `folder`. Nullopt when it stays inside or does not exist.
std::optional<std::string> leavesFolder(const std::string& folder, const std::string& file);

}  // namespace qv
