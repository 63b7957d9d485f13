#pragma once
// A component that plays clips: its own clip on one voice (play, stop, loop) and any number of
// one-off clips on voices of their own that overlap whatever else it plays. It is playing while
// any of its voices is. Its sound stops when it is disabled or destroyed.
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;
class AudioClip;

class AudioSource final : public Component {
 public:
  static void describe(Schema<AudioSource>& s);

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A different clip stops the source's own voice (one-off clips go on).
  void setClip(std::shared_ptr<AudioClip> clip);
  bool loop() const { return loop_; }
  // Takes effect at the next play().
  void setLoop(bool loop) { loop_ = loop; }
  float volume() const { return volume_; }
  // 0..1, clamped; applies at once to everything the source plays.
  void setVolume(float volume);
  bool playOnEnable() const { return playOnEnable_; }
  void setPlayOnEnable(bool on) { playOnEnable_ = on; }

  // Starts the clip from its beginning, replacing the source's own voice.
  void play();
  // Plays `clip` once over whatever the source plays; `volumeScale` multiplies the volume.
  void playOnce(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
  // Ends every voice of the source.
  void stop();
  bool isPlaying() const;
  // How many sounds it plays right now: its own clip and the one-off clips still going.
  size_t voiceCount() const;

  void onCreate() override;
  void onEnable() override;
  void onDisable() override { stop(); }
  void onDestroy() override { stop(); }

 private:
  bool canPlay(const AudioClip* clip, const char* what) const;
  void prune() const;

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool playOnEnable_ = false;

  VoiceId main_ = 0;
  struct Once {
    VoiceId id;
    float scale;
  };
  mutable std::vector<Once> once_;
};

}  // namespace qv
