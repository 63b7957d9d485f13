#pragma once
// qorva validate: checks every scene, template, data asset and resource.
#include <ostream>

#include "runner/Options.h"

namespace qv::app {

int runValidateCommand(const ValidateOptions& options, std::ostream& out, std::ostream& err);

}  // namespace qv::app
