#pragma once
// The service adapters of one run: picked by project.json's "services.*"
// settings, each overridden by its runner option, installed behind the
// framework's facades before the first scene loads.
#include <memory>
#include <string>

#include "runner/Options.h"

namespace qv {
class Runtime;
class ProjectFiles;
}  // namespace qv

namespace qv::app {

// Throws PlayRefused naming the option or setting at fault.
void installServices(Runtime& runtime, const ProjectFiles& project, const PlayOptions& options, bool windowed);

}  // namespace qv::app
