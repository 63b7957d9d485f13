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
  std::erase_if(voices_, [t](const auto& e) { return !e.second.loop && t - e.second.start >= e.second.length; });
  voices_[id] = Voice{t, double(voice.clip->frames()) / AudioClip::kSampleRate, voice.loop, voice.volume};
  return true;
}

bool NullAudioBackend::playing(VoiceId id) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return false;
  const Voice& v = it->second;
  if (v.loop && v.length > 0) return true;
  if (now_() - v.start < v.length) return true;
  voices_.erase(it);
  return false;
}

void NullAudioBackend::setVolume(VoiceId id, float volume) {
  if (auto it = voices_.find(id); it != voices_.end()) it->second.volume = volume;
}

float NullAudioBackend::volumeOf(VoiceId id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? 0 : it->second.volume;
}

}  // namespace qv
