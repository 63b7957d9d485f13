/*
 * Keeps time for voices without making sound. A start stores the clock reading and the clip's
 * length, and later queries compare the clock with them, so a voice ends without any event.
 * Expired entries leave the pool when queried or at the next start.
 */
#include "platform/audio/NullAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/runtime/Runtime.h"

namespace qv {

NullAudioBackend::NullAudioBackend(std::function<double()> now) : now_(std::move(now)) {
  if (!now_)
    now_ = [] {
      Runtime* rt = Runtime::current();
      return rt ? rt->time().time : 0.0;
    };
}

bool NullAudioBackend::start(VoiceId id, const VoiceStart& voice) {
  if (!voice.clip) return false;
  // Voices nobody asks about again are dropped here once they are over.
  const double t = now_();
  voices_.eraseIf([t](const Voice& v) { return !v.loop && t - v.start >= v.length; });
  voices_.put(id, Voice{t, double(voice.clip->frames()) / AudioClip::kSampleRate, voice.loop, voice.volume});
  return true;
}

bool NullAudioBackend::playing(VoiceId id) {
  const Voice* v = voices_.find(id);
  if (!v) return false;
  // A looping voice of an empty clip falls through to the time test, where no elapsed time is
  // below zero length, so it ends.
  if (v->loop && v->length > 0) return true;
  if (now_() - v->start < v->length) return true;
  voices_.erase(id);
  return false;
}

void NullAudioBackend::setVolume(VoiceId id, float volume) {
  if (Voice* v = voices_.find(id)) v->volume = volume;
}

float NullAudioBackend::volumeOf(VoiceId id) const {
  const Voice* v = voices_.find(id);
  return v ? v->volume : 0;
}

}  // namespace qv
