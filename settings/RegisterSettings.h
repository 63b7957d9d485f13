#pragma once

namespace qv {

class Registry;

// Registers the records, enumerations and components of the settings, audio and haptics folder.
// The audio source they name is the engine's: register it with registerAudioComponents too.
void registerSettingsComponents(Registry& registry);

}  // namespace qv
