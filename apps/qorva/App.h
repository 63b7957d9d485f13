#pragma once
// The program qorva behind main(): the runner with the hammer game's components, with its streams
// given so tests can run it.
#include <ostream>
#include <string>
#include <vector>

namespace qv::app {

// `args` excludes the program name; returns the exit status.
int runQorva(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qv::app
