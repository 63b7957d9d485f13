/*
 * Sets the bundled folder and the game's registration first, so that both are in place when
 * runCommandLine starts the command.
 */
#include "runner/Main.h"

#include <iostream>

#include "platform/render/BundledFiles.h"
#include "runner/Registration.h"

namespace qv {

int runGameWithData(int argc, char** argv, GameRegistration registerGame, const char* dataFolder) {
  if (dataFolder) setBundledFolder(dataFolder);
  app::setGameRegistration(std::move(registerGame));
  std::vector<std::string> args(argv + 1, argv + argc);
  return app::runCommandLine(args, std::cout, std::cerr);
}

}  // namespace qv
