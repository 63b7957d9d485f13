#include "settings/RegisterSettings.h"

#include "platform/haptics/HapticKind.h"
#include "platform/schema/Schema.h"
#include "settings/Audio.h"
#include "settings/Behaviour_Haptic.h"
#include "settings/Behaviour_LocalSoundTrigger.h"
#include "settings/Manager_Audio.h"
#include "settings/Manager_Haptic.h"
#include "settings/Manager_Music.h"
#include "settings/Music.h"
#include "settings/Vibration.h"

namespace qv {

void registerSettingsComponents(Registry& registry) {
  registry.enumeration<HapticKind>("HapticKind", {{"Selection", HapticKind::Selection},
                                                  {"Success", HapticKind::Success},
                                                  {"Warning", HapticKind::Warning},
                                                  {"Failure", HapticKind::Failure},
                                                  {"LightImpact", HapticKind::LightImpact},
                                                  {"MediumImpact", HapticKind::MediumImpact},
                                                  {"HeavyImpact", HapticKind::HeavyImpact},
                                                  {"RigidImpact", HapticKind::RigidImpact},
                                                  {"SoftImpact", HapticKind::SoftImpact},
                                                  {"None", HapticKind::None}});
  registry.record<Audio>("Audio");
  registry.record<Music>("Music");
  registry.record<Vibration>("Vibration");
  registry.component<Manager_Audio>("Manager_Audio");
  registry.component<Manager_Music>("Manager_Music");
  registry.component<Behaviour_LocalSoundTrigger>("Behaviour_LocalSoundTrigger");
  registry.component<Manager_Haptic>("Manager_Haptic");
  registry.component<Behaviour_Haptic>("Behaviour_Haptic");
}

}  // namespace qv
