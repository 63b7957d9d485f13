#pragma once
// Plays short effects by name or by position in its list, on its own object's audio source (the
// global effect source) or on a source the caller names. A request that is not simultaneous is
// dropped while its source plays anything, so effects do not pile up.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "settings/Audio.h"

namespace qv {

template <class T>
class Schema;
class AudioSource;

class Manager_Audio : public Singleton<Manager_Audio, SingletonPolicy::LastWins> {
 public:
  std::vector<Audio> audios;

  static void describe(Schema<Manager_Audio>& s);

  void PlaySFX(const std::string& audioName, bool isGlobal, bool simultaneous, AudioSource* localAudioSource);
  void PlaySFX(int32_t audioID, bool isGlobal, bool simultaneous, AudioSource* localAudioSource);

  // The audio source on the manager's own object, or null.
  AudioSource* globalSource() const;

 private:
  const Audio* find(const std::string& audioName) const;
  // Plays once on `target` unless it is busy and the request is not simultaneous.
  void playOn(AudioSource* target, const std::shared_ptr<AudioClip>& clip, bool simultaneous, const std::string& what);
};

}  // namespace qv
