#pragma once

namespace qv {

class Registry;

// Registers the audio source component; clips need no registration (they are files).
void registerAudioComponents(Registry& registry);

}  // namespace qv
