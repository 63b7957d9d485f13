#pragma once
// Opens a project folder for a command, turning a refusal into the lines the
// runner prints.
#include <memory>
#include <ostream>
#include <string>

#include "platform/scenes/SceneApi.h"

namespace qv::app {

// nullptr after printing why the project could not be opened.
std::shared_ptr<ProjectFiles> openProject(const std::string& folder, std::ostream& err);

// <what> followed by one indented line per error, without a final newline.
std::string refusalText(const std::string& what, const FileRefused& refused);

}  // namespace qv::app
