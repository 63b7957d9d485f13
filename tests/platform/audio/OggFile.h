#pragma once
// Encodes a sine tone as an OGG Vorbis file, so the decoder is tested on a real file.
#include <string>

namespace qv::testing {

// False when the file cannot be written.
bool writeOggTone(const std::string& path, double seconds, int channels, int sampleRate);

}  // namespace qv::testing
