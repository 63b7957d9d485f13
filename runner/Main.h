#pragma once
// The entry point of a game on the framework: its main() hands over the command line and its own
// component registrations, and gets the whole runner (play, validate, prefs; see docs/runner.md):
//
//   int main(int argc, char** argv) { return qv::runGame(argc, argv, registerMyGameComponents); }
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace qv {

class Registry;

using GameRegistration = std::function<void(Registry&)>;

// `dataFolder` holds the framework's own files (the bundled font); null finds it beside the
// running program. Returns the exit status.
int runGameWithData(int argc, char** argv, GameRegistration registerGame, const char* dataFolder);

// The package config (and the build tree) tell a game's compile where the framework's files are.
inline int runGame(int argc, char** argv, GameRegistration registerGame) {
#ifdef QORVA_DATA_DIR
  return runGameWithData(argc, argv, std::move(registerGame), QORVA_DATA_DIR);
#else
  return runGameWithData(argc, argv, std::move(registerGame), nullptr);
#endif
}

namespace app {
// The command line without the program name, with its streams given so tests can run it.
int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
}  // namespace app

}  // namespace qv
