/*
 * Adds the video player to a component registry under the name "VideoPlayer".
 */
#include "platform/video/RegisterVideo.h"

#include "platform/schema/Schema.h"
#include "platform/video/VideoPlayer.h"

namespace qv {

void registerVideoComponents(Registry& registry) { registry.component<VideoPlayer>("VideoPlayer"); }

}  // namespace qv
