// A very small synthesiser for the game's sound effects: tones with
// envelopes, pitch sweeps, filtered noise, then normalisation and fades.
#pragma once

#include <cstdint>
#include <vector>

#include "services/SoundId.h"

namespace assetgen {

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw };

class Synth {
 public:
  explicit Synth(double seconds);

  // A tone from f0 to f1 (exponential sweep) with attack and exponential
  // decay (decay = time constant in seconds; 0 holds the level).
  void tone(double start, double length, double f0, double f1, double amp, Wave wave, double attack, double decay);
  // Noise burst through a one-pole low-pass (cutoff Hz) and optional
  // high-pass; same envelope as tone.
  void noise(double start, double length, double amp, double lowpass, double highpass, double attack, double decay);
  // A tone with vibrato (rate Hz, depth as a frequency ratio).
  void vibrato(double start, double length, double f, double amp, Wave wave, double rate, double depth, double attack,
               double decay);
  // A chord of tones with the same envelope.
  void chord(double start, double length, const std::vector<double>& freqs, double amp, Wave wave, double attack,
             double decay);

  // Scales to the given peak, then fades the ends in and out.
  void finish(double peak, double fadeIn, double fadeOut);

  const std::vector<float>& samples() const { return data_; }

 private:
  double envelope(double t, double length, double attack, double decay) const;
  std::vector<float> data_;
  uint32_t seed_ = 0x2545F491u;
};

// Builds the samples of an effect.
std::vector<float> makeSound(SoundId id);

}  // namespace assetgen
