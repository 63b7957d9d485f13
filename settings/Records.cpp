// The plain records of the settings folder describe themselves here.
#include "platform/schema/Schema.h"
#include "settings/Audio.h"
#include "settings/Music.h"
#include "settings/Vibration.h"

namespace qv {

// The strings are the names the schema knows the fields by; renaming a member does not change
// them.
void Audio::describe(Schema<Audio>& s) { s.field("_name", &Audio::_name).field("clip", &Audio::clip); }

void Music::describe(Schema<Music>& s) { s.field("name", &Music::name).field("clip", &Music::clip); }

// PlayVibration searches by `_name` and passes the other three fields on to Haptics::play.
void Vibration::describe(Schema<Vibration>& s) {
  s.field("_name", &Vibration::_name)
      .field("_type", &Vibration::_type)
      .field("_defaultToRegularVibrate", &Vibration::_defaultToRegularVibrate)
      .field("_alsoRumble", &Vibration::_alsoRumble);
}

}  // namespace qv
