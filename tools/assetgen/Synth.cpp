#include "tools/assetgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

constexpr double kTau = 2 * std::numbers::pi;
constexpr double kLeadIn = 0.004;  // seconds of silence before every sound

// Correction of a step discontinuity at phase 0 spread over one sample on
// each side (polyBLEP), so the square and saw tones of the high notes do not
// fold back as audible aliasing.
double polyBlep(double p, double dt) {
  if (p < dt) {
    double t = p / dt;
    return t + t - t * t - 1;
  }
  if (p > 1 - dt) {
    double t = (p - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// One sample of the wave at the given phase (in cycles) and phase step.
double waveAt(Wave w, double phase, double dt) {
  double p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine: return std::sin(kTau * p);
    case Wave::Triangle: return 4 * std::fabs(p - 0.5) - 1;
    case Wave::Square: {
      double q = p + 0.5 - std::floor(p + 0.5);
      return ((p < 0.5 ? 1.0 : -1.0) + polyBlep(p, dt) - polyBlep(q, dt)) * 0.7;
    }
    case Wave::Saw: return ((2 * p - 1) - polyBlep(p, dt)) * 0.8;
  }
  return 0;
}

}  // namespace

Synth::Synth(double seconds) : data_(static_cast<size_t>(seconds * kSampleRate), 0.0f) {}

double Synth::envelope(double t, double length, double attack, double decay) const {
  if (t < 0 || t > length) return 0;
  double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  double d = decay > 0 ? std::exp(-(t - std::min(t, attack)) / decay) : 1.0;
  // A short release at the end of the note keeps it click-free.
  double rel = std::min(1.0, (length - t) / 0.008);
  return a * d * rel;
}

void Synth::tone(double start, double length, double f0, double f1, double amp, Wave wave, double attack,
                 double decay) {
  size_t s0 = static_cast<size_t>(start * kSampleRate);
  size_t n = static_cast<size_t>(length * kSampleRate);
  double phase = 0;
  for (size_t i = 0; i < n && s0 + i < data_.size(); ++i) {
    double t = double(i) / kSampleRate;
    double f = f0 * std::pow(f1 / f0, t / length);
    phase += f / kSampleRate;
    data_[s0 + i] += static_cast<float>(amp * envelope(t, length, attack, decay) * waveAt(wave, phase, f / kSampleRate));
  }
}

void Synth::vibrato(double start, double length, double f, double amp, Wave wave, double rate, double depth,
                    double attack, double decay) {
  size_t s0 = static_cast<size_t>(start * kSampleRate);
  size_t n = static_cast<size_t>(length * kSampleRate);
  double phase = 0;
  for (size_t i = 0; i < n && s0 + i < data_.size(); ++i) {
    double t = double(i) / kSampleRate;
    double fi = f * (1 + depth * std::sin(kTau * rate * t));
    phase += fi / kSampleRate;
    data_[s0 + i] += static_cast<float>(amp * envelope(t, length, attack, decay) * waveAt(wave, phase, fi / kSampleRate));
  }
}

void Synth::noise(double start, double length, double amp, double lowpass, double highpass, double attack,
                  double decay) {
  size_t s0 = static_cast<size_t>(start * kSampleRate);
  size_t n = static_cast<size_t>(length * kSampleRate);
  double aL = 1 - std::exp(-kTau * lowpass / kSampleRate);
  double aH = highpass > 0 ? 1 - std::exp(-kTau * highpass / kSampleRate) : 0;
  double lp = 0, hpState = 0;
  for (size_t i = 0; i < n && s0 + i < data_.size(); ++i) {
    seed_ = seed_ * 1664525u + 1013904223u;
    double white = ((seed_ >> 8) / double(1 << 24)) * 2 - 1;
    lp += aL * (white - lp);
    double out = lp;
    if (aH > 0) {
      hpState += aH * (lp - hpState);
      out = lp - hpState;
    }
    double t = double(i) / kSampleRate;
    data_[s0 + i] += static_cast<float>(amp * envelope(t, length, attack, decay) * out * 2.5);
  }
}

void Synth::chord(double start, double length, const std::vector<double>& freqs, double amp, Wave wave,
                  double attack, double decay) {
  for (double f : freqs) tone(start, length, f, f, amp / std::sqrt(double(freqs.size())), wave, attack, decay);
}

void Synth::finish(double peak, double fadeIn, double fadeOut) {
  // Trim trailing silence so every file ends where its sound does.
  size_t last = data_.size();
  while (last > 0 && std::fabs(data_[last - 1]) < 1e-4f) --last;
  data_.resize(std::max<size_t>(last + kSampleRate / 100, kSampleRate / 20), 0.0f);
  float maxAbs = 0;
  for (float v : data_) maxAbs = std::max(maxAbs, std::fabs(v));
  if (maxAbs > 0)
    for (float& v : data_) v = static_cast<float>(v * peak / maxAbs);
  size_t in = static_cast<size_t>(fadeIn * kSampleRate), out = static_cast<size_t>(fadeOut * kSampleRate);
  for (size_t i = 0; i < in && i < data_.size(); ++i) data_[i] *= static_cast<float>(double(i) / in);
  for (size_t i = 0; i < out && i < data_.size(); ++i) data_[data_.size() - 1 - i] *= static_cast<float>(double(i) / out);
  // A few milliseconds of silence ahead of the onset: the encoder smears a
  // sharp attack a little backwards in time, and that smear must fall on
  // silence rather than make the first decoded sample jump.
  data_.insert(data_.begin(), static_cast<size_t>(kLeadIn * kSampleRate), 0.0f);
}

namespace {

double note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// Notes by name within a few octaves: C5 = 3 semitones above A4.
constexpr int C4 = -9, E4 = -5, F4 = -4, G4 = -2, A4 = 0, C5 = 3, D5 = 5, E5 = 7, G5 = 10,
              A5 = 12, B5 = 14, C6 = 15, E6 = 19, G6 = 22;

void cardSnap(Synth& s, double at, double amp, double body) {
  s.noise(at, 0.06, amp, 6000, 900, 0.001, 0.012);
  s.tone(at, 0.09, body * 1.6, body, amp * 0.7, Wave::Sine, 0.001, 0.025);
}

}  // namespace

std::vector<float> makeSound(SoundId id) {
  Synth s(2.5);
  switch (id) {
    case kEffPuk:  // puk: a dull wobble
      s.tone(0, 0.45, 180, 70, 0.9, Wave::Sine, 0.005, 0.18);
      s.vibrato(0.02, 0.4, 120, 0.4, Wave::Triangle, 14, 0.15, 0.01, 0.15);
      s.noise(0, 0.12, 0.3, 900, 0, 0.002, 0.04);
      break;
    case kEffButton:  // button click
      s.tone(0, 0.06, 1500, 1000, 0.8, Wave::Sine, 0.0008, 0.015);
      s.tone(0, 0.03, 3000, 2600, 0.2, Wave::Sine, 0.0005, 0.006);
      break;
    case kEffMissing:  // one card missing: rising warning
      s.tone(0, 0.18, note(E5), note(E5), 0.6, Wave::Triangle, 0.005, 0.1);
      s.tone(0.16, 0.18, note(G5), note(G5), 0.6, Wave::Triangle, 0.005, 0.1);
      s.tone(0.32, 0.35, note(B5), note(C6), 0.7, Wave::Triangle, 0.005, 0.15);
      break;
    case kEffBomb:  // bomb
      s.noise(0, 1.4, 1.0, 700, 0, 0.002, 0.35);
      s.tone(0, 0.9, 90, 35, 0.9, Wave::Sine, 0.002, 0.3);
      s.noise(0, 0.08, 0.6, 9000, 1500, 0.001, 0.02);
      break;
    case kEffCardBasic: cardSnap(s, 0, 0.8, 220); break;  // card snap
    case kEffCardEmpty:  // puff on an empty slot
      s.noise(0, 0.3, 0.6, 1800, 200, 0.03, 0.08);
      break;
    case kEffCardHide:  // card taken away: swish up
      s.noise(0, 0.22, 0.7, 5000, 1500, 0.06, 0);
      s.tone(0, 0.22, 600, 1500, 0.15, Wave::Sine, 0.05, 0);
      break;
    case kEffCardMove:  // card slide
      s.noise(0, 0.16, 0.6, 3500, 600, 0.02, 0.05);
      break;
    case kEffCardStrong:  // strong hit
      s.noise(0, 0.1, 1.0, 7000, 500, 0.001, 0.02);
      s.tone(0, 0.25, 260, 90, 1.0, Wave::Sine, 0.001, 0.06);
      s.noise(0.01, 0.3, 0.35, 1200, 0, 0.002, 0.08);
      break;
    case kEffDan:  // ribbon set: bright chime
      for (int i = 0; i < 3; ++i) s.tone(i * 0.08, 0.8, note(C6 + i * 4), note(C6 + i * 4), 0.5, Wave::Sine, 0.002, 0.25);
      s.tone(0.24, 0.9, note(G6), note(G6), 0.35, Wave::Sine, 0.002, 0.3);
      break;
    case kEffFanfare: {  // fanfare
      const int seq[] = {G4, C5, E5, G5};
      for (int i = 0; i < 4; ++i)
        s.tone(i * 0.11, i == 3 ? 0.7 : 0.14, note(seq[i]), note(seq[i]), 0.55, Wave::Square, 0.005, i == 3 ? 0.35 : 0.1);
      s.chord(0.33, 0.7, {note(C5), note(E5), note(G5)}, 0.4, Wave::Saw, 0.01, 0.35);
      break;
    }
    case kEffGo:  // go: punchy rising call
      s.tone(0, 0.12, note(G4), note(G4), 0.6, Wave::Square, 0.004, 0.08);
      s.tone(0.1, 0.35, note(D5), note(G5), 0.7, Wave::Square, 0.004, 0.2);
      s.noise(0, 0.05, 0.3, 6000, 1000, 0.001, 0.01);
      break;
    case kEffGodori:  // godori: bird chirps
      for (int i = 0; i < 5; ++i) {
        double at = i * 0.14 + (i % 2) * 0.03;
        s.tone(at, 0.08, 2600 + i * 150, 4200 + i * 100, 0.6, Wave::Sine, 0.004, 0.03);
        s.tone(at + 0.06, 0.06, 4200, 3000, 0.4, Wave::Sine, 0.003, 0.02);
      }
      break;
    case kEffKwang:  // kwang: big bright chord
      s.noise(0, 0.06, 0.4, 8000, 2000, 0.001, 0.02);
      s.chord(0, 1.4, {note(C5), note(E5), note(G5), note(C6)}, 0.8, Wave::Saw, 0.01, 0.5);
      s.tone(0, 1.4, note(C4), note(C4), 0.4, Wave::Triangle, 0.01, 0.6);
      break;
    case kEffKwangRain:  // rain kwang: softer minor chord
      s.chord(0, 1.1, {note(A4), note(C5), note(E5)}, 0.7, Wave::Triangle, 0.02, 0.45);
      s.tone(0.05, 1.0, note(A5), note(A5), 0.2, Wave::Sine, 0.01, 0.4);
      break;
    case kEffKiss:  // kiss: a smack
      s.noise(0, 0.05, 0.8, 3000, 400, 0.001, 0.01);
      s.tone(0.005, 0.09, 900, 2400, 0.5, Wave::Sine, 0.002, 0.03);
      s.tone(0.12, 0.15, note(E6), note(E6), 0.3, Wave::Sine, 0.002, 0.06);
      break;
    case kEffLevelUp: {  // level up: rising arpeggio
      const int seq[] = {C5, E5, G5, C6, E6};
      for (int i = 0; i < 5; ++i) s.tone(i * 0.08, 0.5, note(seq[i]), note(seq[i]), 0.45, Wave::Triangle, 0.003, 0.18);
      s.chord(0.4, 0.9, {note(C6), note(E6), note(G6)}, 0.4, Wave::Sine, 0.01, 0.35);
      break;
    }
    case kEffMark:  // mark placed: ping
      s.tone(0, 0.5, note(A5), note(A5), 0.7, Wave::Sine, 0.002, 0.15);
      s.tone(0, 0.3, note(A5) * 2.76, note(A5) * 2.76, 0.15, Wave::Sine, 0.002, 0.05);
      break;
    case kEffMarkBroken:  // mark crossed out: buzz down
      s.tone(0, 0.3, 300, 160, 0.5, Wave::Saw, 0.003, 0.12);
      s.tone(0, 0.3, 307, 163, 0.4, Wave::Square, 0.003, 0.12);
      break;
    case kEffMyTurn:  // my turn: two-note bell
      s.tone(0, 0.6, note(E5), note(E5), 0.6, Wave::Sine, 0.002, 0.2);
      s.tone(0.14, 0.7, note(A5), note(A5), 0.6, Wave::Sine, 0.002, 0.25);
      break;
    case kEffNagari:  // nagari: falling slide
      s.tone(0, 0.9, note(E5), note(E4), 0.6, Wave::Triangle, 0.01, 0.5);
      s.tone(0.05, 0.9, note(C5), note(C4), 0.4, Wave::Triangle, 0.01, 0.5);
      break;
    case kEffPopup:  // popup: soft pop
      s.tone(0, 0.12, 400, 900, 0.7, Wave::Sine, 0.002, 0.04);
      s.noise(0, 0.03, 0.15, 3000, 300, 0.001, 0.008);
      break;
    case kEffPopupGoStop:  // go or stop: tense double tone
      s.tone(0, 0.2, note(D5), note(D5), 0.5, Wave::Square, 0.004, 0.12);
      s.tone(0.22, 0.35, note(A5), note(A5), 0.5, Wave::Square, 0.004, 0.2);
      s.tone(0.22, 0.35, note(D5), note(D5), 0.3, Wave::Triangle, 0.004, 0.2);
      break;
    case kEffPopupLose: {  // lost hand: falling jingle
      const int seq[] = {G4, F4, E4, C4};
      for (int i = 0; i < 4; ++i)
        s.tone(i * 0.18, i == 3 ? 0.7 : 0.2, note(seq[i]), note(seq[i]) * (i == 3 ? 0.94 : 1.0), 0.55, Wave::Triangle,
               0.005, i == 3 ? 0.35 : 0.12);
      break;
    }
    case kEffPopupWin: {  // won hand: happy jingle
      const int seq[] = {C5, E5, G5, E5, C6};
      for (int i = 0; i < 5; ++i)
        s.tone(i * 0.1, i == 4 ? 0.8 : 0.12, note(seq[i]), note(seq[i]), 0.5, Wave::Square, 0.004, i == 4 ? 0.35 : 0.08);
      s.chord(0.4, 0.8, {note(C5), note(G5)}, 0.3, Wave::Triangle, 0.01, 0.35);
      break;
    }
    case kEffShake:  // shake: rattle
      for (int i = 0; i < 10; ++i) s.noise(i * 0.06, 0.05, 0.7 - i * 0.04, 7000, 2500, 0.002, 0.015);
      break;
    case kEffSweep:  // sweep: broom swish
      s.noise(0, 0.6, 0.8, 4000, 800, 0.2, 0.25);
      s.noise(0.25, 0.4, 0.5, 7000, 2000, 0.1, 0.15);
      break;
    case kEffStop:  // stop: decisive hit
      s.noise(0, 0.08, 0.6, 6000, 800, 0.001, 0.02);
      s.chord(0, 0.8, {note(C4), note(G4), note(C5)}, 0.9, Wave::Saw, 0.003, 0.25);
      s.tone(0, 0.4, 110, 55, 0.6, Wave::Sine, 0.002, 0.12);
      break;
    case kEffCheer:  // cheer: crowd swell with claps
      s.noise(0, 1.8, 0.6, 2500, 300, 0.4, 0.9);
      for (int i = 0; i < 14; ++i) s.noise(0.1 + i * 0.11 + (i % 3) * 0.02, 0.03, 0.6, 6000, 1200, 0.001, 0.008);
      s.vibrato(0.1, 1.4, 520, 0.08, Wave::Saw, 6, 0.02, 0.3, 0.6);
      break;
    case kEffNewOpponent:  // new opponent: ding-dong
      s.tone(0, 0.7, note(E5) * 2, note(E5) * 2, 0.6, Wave::Sine, 0.002, 0.25);
      s.tone(0.3, 0.9, note(C5) * 2, note(C5) * 2, 0.6, Wave::Sine, 0.002, 0.3);
      break;
    default: break;
  }
  // Peaks below full scale so the decoded file never clips: the encoder
  // overshoots by up to a tenth on tones and more on the sounds made of
  // noise alone, which get the lower peak.
  const bool noiseOnly = id == kEffCardEmpty || id == kEffCardHide || id == kEffCardMove || id == kEffSweep;
  s.finish(noiseOnly ? 0.78 : 0.86, 0.003, 0.03);
  return s.samples();
}

}  // namespace assetgen
