/*
 * Finds a music entry by name and puts its clip on the object's audio source, logging an error
 * when either is missing.
 */
#include "settings/Manager_Music.h"

#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/schema/Schema.h"

namespace qv {

void Manager_Music::describe(Schema<Manager_Music>& s) { s.field("musics", &Manager_Music::musics); }

AudioSource* Manager_Music::musicSource() const { return getComponent<AudioSource>(); }

void Manager_Music::ChangeMusic(const std::string& name, bool loop) {
  const Music* entry = nullptr;
  for (const Music& m : musics)
    if (m.name == name) {
      entry = &m;
      break;
    }
  if (!entry) {
    Log::error("Cannot find music with name " + name);
    return;
  }
  AudioSource* source = musicSource();
  if (!source) {
    Log::error("Manager_Music on " + object().name() + " has no AudioSource to play " + name + " on");
    return;
  }
  // Clips are compared, not names: switching between two entries that share one clip leaves the
  // source as it is.
  if (source->clip() == entry->clip) return;
  source->setClip(entry->clip);
  source->setLoop(loop);
  source->play();
}

}  // namespace qv
