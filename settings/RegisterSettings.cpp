/*
 * Makes the settings folder known to the rest of the program in one call. The registry receives an
 * enumeration, the record types and the component types, each under a string name, and the
 * start-up hooks receive three static functions. Nothing is created or loaded here: the hooks are
 * only handed over as function pointers.
 */
#include "settings/RegisterSettings.h"

#include "platform/haptics/HapticKind.h"
#include "platform/runtime/StartupHooks.h"
#include "platform/schema/Schema.h"
#include "settings/Audio.h"
#include "settings/Behaviour_DefaultDebuggerOptions.h"
#include "settings/Behaviour_FPSUnlock.h"
#include "settings/Behaviour_Haptic.h"
#include "settings/Behaviour_LocalSoundTrigger.h"
#include "settings/Manager_Audio.h"
#include "settings/Manager_Haptic.h"
#include "settings/Manager_Music.h"
#include "settings/Manager_QorvaDebugger.h"
#include "settings/QorvaDebugger.h"
#include "settings/QorvaSecretCode.h"
#include "settings/QorvaSettings.h"
#include "settings/View_SecretCode.h"
#include "settings/View_SettingToggle.h"
#include "settings/Music.h"
#include "settings/Vibration.h"

namespace qv {

void registerSettingsComponents(Registry& registry) {
  // Each string pairs with the enumerator of the same spelling. A new HapticKind value needs its
  // own pair here to be known by name.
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
  // Audio and Music are the element types of the lists that Manager_Audio and Manager_Music
  // describe to the schema; their own fields are described in Records.cpp.
  registry.record<Audio>("Audio");
  registry.record<Music>("Music");
  registry.record<Vibration>("Vibration");
  // A new component type in this folder needs its own line here.
  registry.component<Manager_Audio>("Manager_Audio");
  registry.component<Manager_Music>("Manager_Music");
  registry.component<Behaviour_LocalSoundTrigger>("Behaviour_LocalSoundTrigger");
  registry.component<Manager_Haptic>("Manager_Haptic");
  registry.component<Behaviour_Haptic>("Behaviour_Haptic");
  registry.component<View_AudioMuteToggle>("View_AudioMuteToggle");
  registry.component<View_VibrationToggle>("View_VibrationToggle");
  registry.component<View_SecretCode>("View_SecretCode");
  registry.component<View_SecretCodeButton>("View_SecretCodeButton");
  registry.component<Manager_QorvaDebugger>("Manager_QorvaDebugger");
  registry.component<Behaviour_DefaultDebuggerOptions>("Behaviour_DefaultDebuggerOptions");
  registry.component<Behaviour_FPSUnlock>("Behaviour_FPSUnlock");

  // Until this hook runs, the sound and vibration flags hold their initial value, on, whatever the
  // store says.
  StartupHooks::add("QorvaSettings.LoadPrefs", &QorvaSettings::LoadPrefs);
  // Reads the project of the current runtime, so it registers nothing if it runs while there is
  // none.
  StartupHooks::add("QorvaSecretCode.SetDefaultSecretCode", &QorvaSecretCode::SetDefaultSecretCode);
  // Opens the panel only in a development build with no live panel, and needs an active scene to
  // build it in.
  StartupHooks::add("QorvaDebugger.Initialize", &QorvaDebugger::Initialize);
}

}  // namespace qv
