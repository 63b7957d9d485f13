#pragma once
// A fresh runtime on the null backend, with clips of known length made in memory.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {

class AudioFixture : public TestRuntime {
 protected:
  AudioFixture() { AudioOutput::useBackend(nullptr); }

  // A quiet tone of `seconds` (whole frames at 22.05 kHz, which convert exactly to 44.1 kHz).
  static std::shared_ptr<AudioClip> tone(std::string name, double seconds) {
    std::vector<float> samples(size_t(seconds * 22050), 0.25f);
    return AudioClip::fromSamples(std::move(name), samples, 1, 22050);
  }

  AudioSource& source(std::string name = "Speaker") { return make(std::move(name)).addComponent<AudioSource>(); }
};

}  // namespace qv::testing
