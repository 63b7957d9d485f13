#pragma once
// Sound files from arbitrary bytes: a clip is made or the decoder says why not, and a made clip
// holds whole frames of the clip format.
#include <cstdlib>

#include "fuzz/FuzzFile.h"
#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

namespace qv::fuzz {

inline int decodeClip(const uint8_t* data, size_t size, const char* extension) {
  static const bool quiet = (Log::setConsole(false), true);
  (void)quiet;
  std::string error;
  auto clip = AudioClip::loadFile(inputFile(data, size, extension), error);
  if (!clip && error.empty()) std::abort();
  if (clip && (clip->samples().size() % AudioClip::kChannels != 0 || clip->samples().empty())) std::abort();
  return 0;
}

}  // namespace qv::fuzz
