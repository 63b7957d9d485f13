/*
 * Selects the hammer game before the shared runner handles the command line.
 */
#include "apps/qorva/App.h"

#include "apps/qorva/Registration.h"
#include "runner/Main.h"

namespace qv::app {

int runQorva(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  useHammerGame();
  return runCommandLine(args, out, err);
}

}  // namespace qv::app
