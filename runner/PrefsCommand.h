#pragma once
// qorva prefs dump|get|set|delete: the prefs store of a project from the command line.
#include <ostream>

#include "runner/Options.h"

namespace qv::app {

int runPrefsCommand(const PrefsOptions& options, std::ostream& out, std::ostream& err);

}  // namespace qv::app
