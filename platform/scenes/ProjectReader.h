#pragma once
// project.json: the application, the build list, layers and tags, collisions, physics, the screen
// and free-form settings (see docs/scene-format.md).
#include "platform/scenes/FileContext.h"

namespace qv {

// Reads `doc` over the defaults; errors go to ctx.
ProjectSettings readProjectSettings(const Json& doc, FileContext& ctx);

}  // namespace qv
