/*
 * Parses the arguments, runs the one command they select and turns the outcome into an exit
 * status. Two try blocks keep failures apart: a UsageError from parsing gives kExitUsage and a
 * hint at --help, while a std::exception that escapes a command gives kExitCrash.
 */
#include "runner/ExitCodes.h"
#include "runner/Main.h"
#include "runner/Options.h"
#include "runner/PlayCommand.h"
#include "runner/PrefsCommand.h"
#include "runner/ValidateCommand.h"

namespace qv::app {

int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CommandLine line;
  try {
    line = parseCommandLine(args);
  } catch (const UsageError& e) {
    err << "qorva: " << e.what() << "\n(run qorva --help for the options)\n";
    return kExitUsage;
  }
  try {
    switch (line.kind) {
      case CommandKind::Help: out << line.text; return kExitOk;
      case CommandKind::Version: out << line.text << '\n'; return kExitOk;
      case CommandKind::Play: return runPlayCommand(line.play, out, err);
      case CommandKind::Validate: return runValidateCommand(line.validate, out, err);
      case CommandKind::Prefs: return runPrefsCommand(line.prefs, out, err);
    }
  } catch (const std::exception& e) {
    err << "qorva: stopped on an unexpected error: " << e.what() << '\n';
    return kExitCrash;
  }
  // Reached only when kind matches no case above; each case returns by itself.
  return kExitOk;
}

}  // namespace qv::app
