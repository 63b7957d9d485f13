#pragma once
// The few lines `qorva play` prints at the end: what ran and how the game stands.
#include <ostream>

#include "runner/PlaySession.h"

namespace qv::app {

void printSummary(PlaySession& session, std::ostream& out);

}  // namespace qv::app
