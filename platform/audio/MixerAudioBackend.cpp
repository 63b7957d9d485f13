/*
 * Plays voices through SDL2_mixer. A start takes an idle channel, wraps the clip's samples in a
 * chunk without copying them, and keeps channel, chunk and clip together in the voice pool. Ended
 * voices are found by asking the mixer, when the game queries one or when the next start sweeps
 * the pool. Chunks must be freed while the mixer is open, so the destructor empties the pool
 * before closing it.
 */
#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

namespace qv {
namespace {

constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;

// Maps 0..1 onto the mixer's integer scale, which tops out at 128: 0.5 gives 64, and 1.7 is
// clamped to 128.
int mixVolume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("the audio subsystem cannot start: ") + SDL_GetError();
    return nullptr;
  }
  // No allowed changes: SDL converts from the clip format to the device itself.
  if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, AudioClip::kChannels, 1024, nullptr, 0) != 0) {
    error = std::string("the mixer cannot open the audio device: ") + Mix_GetError();
    // Balances the init above, since no object exists yet whose destructor would do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
  b->channels_ = Mix_AllocateChannels(kFirstChannels);
  return b;
}

MixerAudioBackend::~MixerAudioBackend() {
  stopAll();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the lowest idle channel once ended voices are swept. When all are busy the count doubles
// up to the cap and the first new channel is used: 32 busy channels become 64 and the result is
// 32. Gives -1 at the cap or when the mixer adds none.
int MixerAudioBackend::freeChannel() {
  sweep();
  for (int ch = 0; ch < channels_; ++ch)
    if (!Mix_Playing(ch)) return ch;
  if (channels_ >= kMostChannels) return -1;
  int first = channels_;
  channels_ = Mix_AllocateChannels(std::min(channels_ * 2, kMostChannels));
  return channels_ > first ? first : -1;
}

bool MixerAudioBackend::start(VoiceId id, const VoiceStart& voice) {
  if (!voice.clip || voice.clip->samples().empty()) return false;
  int ch = freeChannel();
  if (ch < 0) {
    Log::warning("Audio: all " + std::to_string(kMostChannels) + " mixer channels are busy; " + voice.clip->name() +
                 " is not played");
    return false;
  }
  const auto& samples = voice.clip->samples();
  // The chunk borrows the samples, so the voice stored below must hold the clip for as long as the
  // chunk exists.
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data())),
                                       Uint32(samples.size() * sizeof(int16_t)));
  if (!chunk) {
    Log::error("Audio: cannot play " + voice.clip->name() + ": " + Mix_GetError());
    return false;
  }
  // A channel keeps the volume of its previous voice, so it is set before the new one starts.
  Mix_Volume(ch, mixVolume(voice.volume));
  if (Mix_PlayChannel(ch, chunk, voice.loop ? -1 : 0) < 0) {
    Log::error("Audio: cannot play " + voice.clip->name() + ": " + Mix_GetError());
    Mix_FreeChunk(chunk);
    return false;
  }
  voices_.put(id, Voice{ch, chunk, voice.clip});
  return true;
}

// A channel counts as this voice's only while it still plays this voice's chunk.
bool MixerAudioBackend::playing(VoiceId id) {
  Voice* v = voices_.find(id);
  if (!v) return false;
  if (Mix_Playing(v->channel) && Mix_GetChunk(v->channel) == v->chunk) return true;
  release(*v);
  voices_.erase(id);
  return false;
}

void MixerAudioBackend::stop(VoiceId id) {
  Voice* v = voices_.find(id);
  if (!v) return;
  release(*v);
  voices_.erase(id);
}

void MixerAudioBackend::setVolume(VoiceId id, float volume) {
  // The lookup follows the playing check because that check may erase the voice.
  if (playing(id)) Mix_Volume(voices_.find(id)->channel, mixVolume(volume));
}

void MixerAudioBackend::setMasterVolume(float volume) { Mix_MasterVolume(mixVolume(volume)); }

void MixerAudioBackend::stopAll() {
  for (auto& [id, v] : voices_) release(v);
  voices_.clear();
}

// Freeing a chunk halts any channel still playing it; the samples stay with the clip.
void MixerAudioBackend::release(Voice& v) {
  if (v.chunk) Mix_FreeChunk(v.chunk);
  v.chunk = nullptr;
}

void MixerAudioBackend::sweep() {
  voices_.eraseIf([this](Voice& v) {
    if (Mix_Playing(v.channel) && Mix_GetChunk(v.channel) == v.chunk) return false;
    release(v);
    return true;
  });
}

}  // namespace qv
