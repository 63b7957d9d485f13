#pragma once
// A fresh runtime on the null audio backend with the settings types registered, clips of known
// length made in memory, and helpers that configure a component before it wakes, as a loader does.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RegisterAudio.h"
#include "platform/haptics/Haptics.h"
#include "platform/schema/Schema.h"
#include "settings/RegisterSettings.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {

class SettingsFixture : public TestRuntime {
 protected:
  SettingsFixture() {
    AudioOutput::useBackend(nullptr);
    Haptics::useDevice(std::make_unique<NoController>());
    registerAudioComponents(registry);
    registerSettingsComponents(registry);
  }

  ~SettingsFixture() override { Haptics::useDevice(nullptr); }

  // Requests are recorded without touching the machine's controllers.
  class NoController final : public HapticDevice {
   public:
    bool rumble(int, const Rumble&) override { return false; }
  };

  static std::shared_ptr<AudioClip> tone(std::string name, double seconds) {
    std::vector<float> samples(size_t(seconds * 22050), 0.25f);
    return AudioClip::fromSamples(std::move(name), samples, 1, 22050);
  }

  template <class T>
  T& makeConfigured(std::string name, const std::function<void(T&, SceneObject&)>& setup) {
    SceneObject& o = scene().createAsleep(std::move(name));
    T& c = o.addComponent<T>();
    setup(c, o);
    scene().wake(o);
    return c;
  }

  Registry registry;
};

}  // namespace qv::testing
