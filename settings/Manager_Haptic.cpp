/*
 * Looks a vibration up by name and passes its stored settings to the haptics library.
 */
#include "settings/Manager_Haptic.h"

#include "platform/haptics/Haptics.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"

namespace qv {

void Manager_Haptic::describe(Schema<Manager_Haptic>& s) {
  s.field("_vibrations", &Manager_Haptic::_vibrations);
  s.op("PlayVibration", &Manager_Haptic::PlayVibration);
}

// A later manager removes itself (the component only, not its scene object), quietly.
bool Manager_Haptic::onSecondInstance() {
  runtime().destroy(*this);
  return false;
}

void Manager_Haptic::PlayVibration(const std::string& _vibrationName) {
  // The first entry with the name plays and ends the search, so a later duplicate is never
  // reached. The error below is logged only when no entry matches.
  for (const Vibration& v : _vibrations)
    if (v._name == _vibrationName) {
      Haptics::play(v._type, v._defaultToRegularVibrate, v._alsoRumble, -1);
      return;
    }
  Log::error("Vibração " + _vibrationName + " não foi encontrada ou configurada corretamente!");
}

}  // namespace qv
