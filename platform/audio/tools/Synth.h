#pragma once
// A tiny additive synthesiser for the game's sound effects and music: notes with an attack and
// release envelope mixed into a mono float buffer. Deterministic, so the files it writes only
// change when the code does.
#include <vector>

namespace qv::synth {

inline constexpr int kRate = 22050;

enum class Wave { Sine, Square, Triangle, Noise };

struct Note {
  double start = 0;     // seconds
  double length = 0.1;  // seconds, release included
  double frequency = 440;
  double endFrequency = 0;  // a slide towards this; 0 keeps the pitch
  double gain = 0.5;
  Wave wave = Wave::Sine;
  double attack = 0.005;
  double release = 0.05;
};

// A buffer of `seconds` with every note mixed in, clipped softly to -1..1.
std::vector<float> render(const std::vector<Note>& notes, double seconds);

// Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz).
double midi(int note);

}  // namespace qv::synth
