// Writes the game's sounds into the folder given: hit.wav, coin.wav, win.wav and music_loop.wav.
// Everything is synthesised here, so the project ships no recorded audio.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio/tools/Synth.h"
#include "platform/audio/tools/WavFile.h"

namespace {

using qv::synth::midi;
using qv::synth::Note;
using qv::synth::Wave;

// A thud: a falling sine under a short burst of noise.
std::vector<Note> hit() {
  return {{0, 0.15, 180, 55, 0.9, Wave::Sine, 0.002, 0.08}, {0, 0.04, 1, 0, 0.35, Wave::Noise, 0.001, 0.03}};
}

// Two bright notes, a fourth apart.
std::vector<Note> coin() {
  return {{0, 0.09, midi(83), 0, 0.3, Wave::Square, 0.002, 0.02}, {0.07, 0.23, midi(88), 0, 0.3, Wave::Square, 0.002, 0.15}};
}

// A rising major arpeggio that ends on a held chord.
std::vector<Note> win() {
  std::vector<Note> n;
  const int steps[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) n.push_back({i * 0.12, 0.2, midi(steps[i]), 0, 0.3, Wave::Triangle, 0.005, 0.08});
  for (int p : {72, 76, 79, 84}) n.push_back({0.5, 0.5, midi(p), 0, 0.16, Wave::Triangle, 0.01, 0.3});
  return n;
}

// One bar at 120 beats a minute: a bass note per beat and a quiet eighth-note line. Every note
// ends inside the bar, so the loop joins without a click.
std::vector<Note> musicLoop() {
  std::vector<Note> n;
  const int bass[] = {48, 48, 43, 45};
  for (int b = 0; b < 4; ++b) n.push_back({b * 0.5, 0.45, midi(bass[b]), 0, 0.45, Wave::Triangle, 0.01, 0.1});
  const int line[] = {72, 74, 76, 79, 76, 74, 71, 67};
  for (int e = 0; e < 8; ++e) n.push_back({e * 0.25, 0.22, midi(line[e]), 0, 0.12, Wave::Square, 0.005, 0.06});
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qorva_make_sounds <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  struct Sound {
    const char* file;
    std::vector<Note> notes;
    double seconds;
  };
  const Sound sounds[] = {{"hit.wav", hit(), 0.15}, {"coin.wav", coin(), 0.3}, {"win.wav", win(), 1.0},
                          {"music_loop.wav", musicLoop(), 2.0}};
  for (const Sound& s : sounds) {
    const std::string path = folder + "/" + s.file;
    if (!qv::synth::writeWav(path, qv::synth::render(s.notes, s.seconds), qv::synth::kRate)) {
      std::fprintf(stderr, "qorva_make_sounds: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
