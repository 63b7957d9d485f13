#pragma once
// One named effect in the audio manager's list.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace qv {

template <class T>
class Schema;

struct Audio {
  std::string _name;
  std::shared_ptr<AudioClip> clip;

  static void describe(Schema<Audio>& s);
};

}  // namespace qv
