#pragma once
// Writes mono 16-bit PCM WAV files.
#include <string>
#include <vector>

namespace qv::synth {

// False when the file cannot be written.
bool writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate);

}  // namespace qv::synth
