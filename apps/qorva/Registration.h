#pragma once
// The hammer game's types on top of the framework's: the runner's registration with
// registerGameComponents added.
namespace qv::app {

// Hands the game's registration to the runner; before the first command.
void useHammerGame();
// The framework's and the game's types in Registry::global(), once per process (tests and
// benchmarks that load the game's scenes without the runner).
void registerAllComponents();

}  // namespace qv::app
