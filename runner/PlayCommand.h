#pragma once
// qorva play: runs the game loop on a project (headless until a window exists).
#include <ostream>

#include "runner/Options.h"

namespace qv::app {

int runPlayCommand(const PlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace qv::app
