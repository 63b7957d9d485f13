#pragma once
// One named piece of background music in the music manager's list.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace qv {

template <class T>
class Schema;

struct Music {
  std::string name;
  std::shared_ptr<AudioClip> clip;

  static void describe(Schema<Music>& s);
};

}  // namespace qv
