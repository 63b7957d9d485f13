/*
 * Renders notes into a mono buffer. Each note is generated sample by sample as gain times envelope
 * times oscillator and added to a shared mix, which is squashed into range at the end. Noise notes
 * draw from one generator state in turn, so their order affects the output.
 */
#include "platform/audio/tools/Synth.h"

#include <cmath>
#include <cstdint>

namespace qv::synth {
namespace {

constexpr double kPi = 3.14159265358979323846;

double oscillator(Wave wave, double phase, uint32_t& noise) {
  switch (wave) {
    case Wave::Sine: return std::sin(2 * kPi * phase);
    case Wave::Square: return phase < 0.5 ? 0.6 : -0.6;
    // Runs from 1 at phase 0 down to -1 at 0.5 and back up.
    case Wave::Triangle: return 4 * std::abs(phase - 0.5) - 1;
    case Wave::Noise:
      noise = noise * 1664525u + 1013904223u;  // fixed generator: same file every run
      return double(noise >> 8) / double(1u << 24) * 2 - 1;
  }
  return 0;
}

double envelope(const Note& n, double t) {
  // With a zero attack this test fails at t = 0, so nothing is divided by zero.
  if (t < n.attack) return t / n.attack;
  double untilEnd = n.length - t;
  return untilEnd < n.release ? std::max(untilEnd, 0.0) / n.release : 1;
}

}  // namespace

double midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

std::vector<float> render(const std::vector<Note>& notes, double seconds) {
  std::vector<double> mix(size_t(seconds * kRate), 0.0);
  uint32_t noise = 12345;
  for (const Note& n : notes) {
    double phase = 0;
    size_t first = size_t(n.start * kRate);
    size_t count = size_t(n.length * kRate);
    for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
      double t = double(i) / kRate;
      // The slide is linear in time: from 180 to 55 over 0.15 s, it is at 117.5 after 0.075 s.
      double f = n.endFrequency > 0 ? n.frequency + (n.endFrequency - n.frequency) * (t / n.length) : n.frequency;
      mix[first + i] += n.gain * envelope(n, t) * oscillator(n.wave, phase, noise);
      // Accumulating phase keeps the wave continuous while the frequency slides.
      phase = std::fmod(phase + f / kRate, 1.0);
    }
  }
  std::vector<float> out(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) out[i] = float(std::tanh(mix[i]));
  return out;
}

}  // namespace qv::synth
