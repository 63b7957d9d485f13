#pragma once
// The project's binary assets read as the player reads them: fonts, pictures and sound clips, and
// any link that leads out of the project folder. JSON files are checked by the scene manager.
#include <string>
#include <vector>

#include "platform/scenes/SceneApi.h"

namespace qv::app {

std::vector<FileError> checkAssets(const std::string& projectFolder);

// The one font the player draws with, when the project has its own: why it is refused, as an error.
std::vector<FileError> checkProjectFont(const std::string& projectFolder);

}  // namespace qv::app
