#include "platform/audio/RegisterAudio.h"

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/schema/Schema.h"

namespace qv {

void registerAudioComponents(Registry& registry) {
  // Touching the output here, on the main thread, registers its reset (and the clip cache's)
  // before any loading thread decodes a clip.
  (void)AudioOutput::masterVolume();
  registry.component<AudioSource>("AudioSource");
}

}  // namespace qv
