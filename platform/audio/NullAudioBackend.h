#pragma once
// The headless backend: nothing is heard, but a voice counts as playing for its clip's length in
// game time (forever when it loops), so the rules that depend on a busy source behave as with sound.
#include <functional>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoicePool.h"

namespace qv {

class NullAudioBackend final : public AudioBackend {
 public:
  // `now` gives game seconds; the default reads the current runtime's clock (0 without one).
  explicit NullAudioBackend(std::function<double()> now = {});

  std::string_view name() const override { return "null"; }
  bool start(VoiceId id, const VoiceStart& voice) override;
  void stop(VoiceId id) override { voices_.erase(id); }
  bool playing(VoiceId id) override;
  void setVolume(VoiceId id, float volume) override;
  void setMasterVolume(float volume) override { master_ = volume; }
  void stopAll() override { voices_.clear(); }

  // What a test may want to see of a voice.
  float volumeOf(VoiceId id) const;
  float masterVolume() const { return master_; }

 private:
  struct Voice {
    double start = 0;
    double length = 0;
    bool loop = false;
    float volume = 1;
  };
  std::function<double()> now_;
  VoicePool<Voice> voices_;
  float master_ = 1;
};

}  // namespace qv
