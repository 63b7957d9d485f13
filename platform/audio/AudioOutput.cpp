/*
 * Passes voice calls on to one installed backend and hands out the voice ids. All calls share one
 * static state: the backend, the master volume and the last id. The volume is kept here as well as
 * in the backend, so that a newly installed backend can be given it. Id 0 is answered here and not
 * passed on.
 */
#include "platform/audio/AudioOutput.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#ifdef __EMSCRIPTEN__
#include "platform/audio/DeviceAudioBackend.h"
#else
#include "platform/audio/MixerAudioBackend.h"
#endif
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/ProjectClips.h"
#include "platform/log/Log.h"
#include "platform/runtime/Statics.h"

namespace qv {
namespace {

struct State {
  std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
  float master = 1;
  VoiceId lastId = 0;
};

// The backend outlives a reset: it is the machine's, not the game's. What the game set goes.
State& state() {
  static State s;
  // The initializer of a local static runs once, so the reset hook is registered at the first use
  // of the state and not again. The hook leaves lastId alone, so an id from before a reset cannot
  // match a later voice.
  static bool registered = [] {
    Statics::onReset("AudioOutput", [] {
      s.backend->stopAll();
      s.master = 1;
      s.backend->setMasterVolume(1);
      ProjectClips::clear();
    });
    return true;
  }();
  (void)registered;
  return s;
}

}  // namespace

void AudioOutput::setMasterVolume(float volume) {
  // NaN compares false with both bounds, so clamp would let it through to the backend.
  if (std::isnan(volume)) {
    std::ostringstream text;
    text << "Audio: the master volume must be a number from 0 to 1; it stays " << state().master;
    Log::error(text.str());
    return;
  }
  State& s = state();
  s.master = std::clamp(volume, 0.0f, 1.0f);
  s.backend->setMasterVolume(s.master);
}

float AudioOutput::masterVolume() { return state().master; }

void AudioOutput::useBackend(std::unique_ptr<AudioBackend> backend) {
  State& s = state();
  s.backend->stopAll();
  s.backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  s.backend->setMasterVolume(s.master);
}

AudioBackend& AudioOutput::backend() { return *state().backend; }

bool AudioOutput::useMixer() {
  std::string error;
#ifdef __EMSCRIPTEN__
  // The browser build has no SDL2_mixer: voices are mixed into the SDL2 device directly.
  auto mixer = DeviceAudioBackend::open(error);
#else
  auto mixer = MixerAudioBackend::open(error);
#endif
  if (!mixer) {
    Log::warning("Audio: no sound (" + error + "); the game plays silently");
    return false;
  }
  useBackend(std::move(mixer));
  return true;
}

VoiceId AudioOutput::start(const VoiceStart& voice) {
  State& s = state();
  // The id is used up even when the backend refuses: with lastId at 4, a failed start returns 0
  // and the next voice gets 6.
  VoiceId id = ++s.lastId;
  return s.backend->start(id, voice) ? id : 0;
}

bool AudioOutput::playing(VoiceId id) { return id != 0 && state().backend->playing(id); }

void AudioOutput::stop(VoiceId id) {
  if (id != 0) state().backend->stop(id);
}

void AudioOutput::setVolume(VoiceId id, float volume) {
  if (id != 0) state().backend->setVolume(id, volume);
}

}  // namespace qv
