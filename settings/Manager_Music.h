#pragma once
// Switches the background music, played on the audio source of its own object. Asking for the
// music that is already set changes nothing, so it neither restarts nor changes its loop flag.
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "settings/Music.h"

namespace qv {

template <class T>
class Schema;
class AudioSource;

class Manager_Music : public Singleton<Manager_Music, SingletonPolicy::LastWins> {
 public:
  std::vector<Music> musics;

  static void describe(Schema<Manager_Music>& s);

  void ChangeMusic(const std::string& name, bool loop);

  // The audio source on the manager's own object, or null.
  AudioSource* musicSource() const;
};

}  // namespace qv
