/*
 * Resolves an effect request to a clip and a source, then hands both to playOn, which decides
 * whether the clip plays. The two PlaySFX overloads differ in lookup: one searches the list by
 * name, the other indexes it. They also treat a null local source differently, the first falling
 * back to the global source and the second refusing. Requests that cannot be met are logged and
 * dropped, so callers get no result to check.
 */
#include "settings/Manager_Audio.h"

#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/schema/Schema.h"

namespace qv {

namespace {
constexpr const char* kNoLocalSource = "Local Audio Source não especificado/encontrado.";
std::string clipNotFound(const std::string& name) { return "AudioClip " + name + " não foi encontrado!"; }
}  // namespace

void Manager_Audio::describe(Schema<Manager_Audio>& s) { s.field("audios", &Manager_Audio::audios); }

AudioSource* Manager_Audio::globalSource() const { return getComponent<AudioSource>(); }

// The first match wins, so a later entry with the same name can only be reached by its position.
// The pointer aims into `audios` and holds only until that list changes.
const Audio* Manager_Audio::find(const std::string& audioName) const {
  for (const Audio& a : audios)
    if (a._name == audioName) return &a;
  return nullptr;
}

void Manager_Audio::playOn(AudioSource* target, const std::shared_ptr<AudioClip>& clip, bool simultaneous,
                           const std::string& what) {
  // Only the global source can be missing here; the callers have checked the local one.
  if (!target) {
    Log::error("Manager_Audio on " + object().name() + " has no AudioSource for global effects; " + what +
               " is not played");
    return;
  }
  // A busy source drops a non-simultaneous request without a log line.
  if (simultaneous || !target->isPlaying()) target->playOnce(clip);
}

void Manager_Audio::PlaySFX(const std::string& audioName, bool isGlobal, bool simultaneous,
                            AudioSource* localAudioSource) {
  AudioSource* global = globalSource();
  // With no local source given, a local request plays on the global one, so the error below needs
  // both to be missing.
  AudioSource* local = localAudioSource ? localAudioSource : global;
  const Audio* entry = find(audioName);
  std::shared_ptr<AudioClip> clip = entry ? entry->clip : nullptr;
  if (!isGlobal && !local) {
    Log::error(kNoLocalSource);
    return;
  }
  if (!clip) {
    Log::error(clipNotFound(audioName));
    return;
  }
  playOn(isGlobal ? global : local, clip, simultaneous, audioName);
}

void Manager_Audio::PlaySFX(int32_t audioID, bool isGlobal, bool simultaneous, AudioSource* localAudioSource) {
  // Outside the list there is no entry to take a clip from; said plainly instead of failing later.
  if (audioID < 0 || size_t(audioID) >= audios.size()) {
    Log::error("Manager_Audio on " + object().name() + ": there is no audio at position " + std::to_string(audioID) +
               " (the list has " + std::to_string(audios.size()) + ")");
    return;
  }
  const std::shared_ptr<AudioClip>& clip = audios[size_t(audioID)].clip;
  if (!clip) {
    Log::info("Cannot find AudioClip of id " + std::to_string(audioID) + " at " + object().name());
    return;
  }
  if (!isGlobal && !localAudioSource) {
    Log::error(kNoLocalSource);
    return;
  }
  playOn(isGlobal ? globalSource() : localAudioSource, clip, simultaneous, "audio " + std::to_string(audioID));
}

}  // namespace qv
