#pragma once
// Plays one named clip of transform keyframes at a time on its object and
// the descendants the clip's tracks name. Each clip keeps its own playback
// speed. The clip advances in game time every frame while the player is
// enabled; a disabled player advances nothing and writes nothing, so the pose
// stays as it was (how an after-image freezes a copied model).
//
// A looping clip wraps around its length; a clip that does not loop stops at
// its end (or at its start when played backwards) and holds that pose.
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;

class ClipPlayer : public Component {
 public:
  std::vector<AnimationClip> clips;
  std::string defaultClip;  // played on start with playOnStart, and by Play() without a name
  bool playOnStart = true;

  // Starts a clip from its beginning (its end when its speed is negative). An unknown name is
  // refused with an error and whatever plays goes on.
  bool play(std::string_view clipName);
  bool playDefault() { return play(defaultClip); }
  // Ends playback; the pose stays as the last frame left it.
  void stop();
  bool isPlaying() const { return playing_ >= 0; }
  bool isPlaying(std::string_view clipName) const;
  // The clip playing, or "" when none.
  std::string playingClip() const;
  float clipTime() const { return time_; }

  AnimationClip* clip(std::string_view clipName);
  const AnimationClip* clip(std::string_view clipName) const;
  // The playback speed of one clip; an unknown clip is refused with an error (reads 0).
  float speed(std::string_view clipName) const;
  bool setSpeed(std::string_view clipName, float speed);

  void onCreate() override;
  void onFirstFrame() override;
  void onFrame() override;

  // Operations for hooks and buttons.
  void Play(const std::string& clipName) { play(clipName); }
  void PlayDefault() { playDefault(); }
  void Stop() { stop(); }

  static void describe(Schema<ClipPlayer>& s);

 private:
  int indexOf(std::string_view clipName) const;
  void resolveTracks();
  void apply();

  int playing_ = -1;
  float time_ = 0;
  std::vector<Ref<SceneObject>> targets_;  // one per track of the playing clip; null when its path is missing
};

}  // namespace qv
