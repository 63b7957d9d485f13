// The starter game: the framework's runner with one component of its own.
#include "Behaviour_Spinner.h"
#include "platform/schema/Schema.h"
#include "runner/Main.h"

namespace {
void registerStarterComponents(qv::Registry& registry) {
  registry.component<starter::Behaviour_Spinner>("Behaviour_Spinner");
}
}  // namespace

int main(int argc, char** argv) { return qv::runGame(argc, argv, registerStarterComponents); }
