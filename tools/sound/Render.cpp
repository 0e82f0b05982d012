/*
 * Turns a parsed score into mono float samples by summing sine partials and filtered noise.
 * RenderScore fixes the buffer size first, lets RenderNote add the notes into that buffer one
 * after another, and only then scales the finished mix to the score's peak level. Instrument gains
 * therefore set the balance between notes, not the final loudness. In a loop the buffer length is
 * also the modulus by which note tails wrap to the start.
 */
#include "Render.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace qntools {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kTableBits = 16;
constexpr int kTableSize = 1 << kTableBits;

// A sine table is accurate to about -90 dB here and several times faster than std::sin, which
// keeps the whole sound build in the region of a second.
const std::array<float, kTableSize>& SineTable() {
  static const auto table = [] {
    std::array<float, kTableSize> t{};
    for (int i = 0; i < kTableSize; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
    return t;
  }();
  return table;
}

// Phase is kept as a 32-bit fraction of a turn, so it wraps for free.
inline float Sine(uint32_t phase) { return SineTable()[phase >> (32 - kTableBits)]; }

double SecondsPerBeat(const Score& s) { return 60.0 / s.tempo; }

void RenderNote(const Score& score, const Note& note, std::vector<float>& out, bool wrap) {
  const Instrument& inst = score.instruments[note.instrument];
  const double spb = SecondsPerBeat(score);
  // The lower bounds keep the divisions by held, release and attack below away from zero, and
  // leave a short fade even where a score sets these times to 0.
  const double held = std::max(note.beats * spb * inst.gate, 0.002);
  const double release = std::max(inst.release, 0.003);
  const double attack = std::max(inst.attack, 0.001);
  const long count = static_cast<long>((held + release) * kSampleRate);
  const long start = std::lround(note.startBeat * spb * kSampleRate);
  const double baseHz = 440.0 * std::pow(2.0, (note.midi - 69.0) / 12.0);

  double ampSum = 0;
  for (const auto& p : inst.partials) ampSum += p.amp;
  ampSum += inst.noise;
  // Dividing by the summed amplitudes lets a score list partials as plain proportions: 1:1,2:0.3
  // sums to 1.3, so at full velocity the tone is scaled by gain / 1.3.
  const double level = inst.gain * note.velocity / std::max(ampSum, 1e-6);

  std::vector<uint32_t> phases(inst.partials.size(), 0);
  // Seeded from start and pitch alone, so a score gives the same noise on each run.
  uint32_t noiseState = 0x9E3779B9u ^ static_cast<uint32_t>(start * 31 + note.midi * 7);
  const double dt = 1.0 / kSampleRate;
  // One-pole low-pass for the noise, so brushes and breaths need not hiss.
  const double noiseAlpha = inst.noiseCut > 0 ? 1.0 - std::exp(-kTwoPi * inst.noiseCut / kSampleRate) : 1.0;
  double noiseLow = 0;
  double releaseFrom = -1;  // envelope level when the key was let go
  const long size = static_cast<long>(out.size());

  for (long i = 0; i < count; ++i) {
    const double t = i * dt;
    double env;
    if (t < attack) {
      env = t / attack;
    } else {
      double decayed = inst.decay > 0 ? std::exp(-(t - attack) / inst.decay) : 0.0;
      env = inst.sustain + (1.0 - inst.sustain) * decayed;
    }
    if (t >= held) {
      // Taken once, at the first sample past the held time, so a note let go in mid-attack fades
      // from the level it had reached instead of jumping.
      if (releaseFrom < 0) releaseFrom = env;
      env = releaseFrom * std::max(0.0, 1.0 - (t - held) / release);
    }
    double cents = inst.glide * 100.0 * std::min(t / held, 1.0);
    if (inst.vibratoCents > 0) cents += inst.vibratoCents * std::sin(kTwoPi * inst.vibratoRate * t);
    const double hz = baseHz * std::pow(2.0, cents / 1200.0);

    double sample = 0;
    for (size_t k = 0; k < inst.partials.size(); ++k) {
      const auto& p = inst.partials[k];
      const double f = hz * p.ratio;
      if (f >= kSampleRate * 0.45) continue;  // keep clear of aliasing
      double a = p.amp;
      if (inst.damp > 0) a *= std::exp(-inst.damp * (p.ratio - 1.0) * t);
      sample += a * Sine(phases[k]);
      // 2^32 is one full turn, so 440 Hz advances the phase by about 42.85 million per sample.
      // Accumulating it keeps the wave continuous while glide and vibrato bend the pitch.
      phases[k] += static_cast<uint32_t>(f / kSampleRate * 4294967296.0);
    }
    if (inst.noise > 0) {
      noiseState = noiseState * 1664525u + 1013904223u;
      noiseLow += noiseAlpha * (((noiseState >> 8) / 8388608.0 - 1.0) - noiseLow);
      sample += inst.noise * noiseLow;
    }
    long index = start + i;
    if (wrap) {
      // A tail longer than the loop goes round more than once: with 1000 samples, index 2005 lands
      // on 5.
      index %= size;
    } else if (index >= size) {
      break;
    }
    out[index] += static_cast<float>(sample * env * level);
  }
}

}  // namespace

long LoopSamples(const Score& score) {
  return std::lround(score.lengthBeats * SecondsPerBeat(score) * kSampleRate);
}

std::vector<float> RenderScore(const Score& score) {
  const double spb = SecondsPerBeat(score);
  long total = 0;
  if (score.loop) {
    total = LoopSamples(score);
  } else {
    double end = score.lengthBeats * spb;
    for (const auto& n : score.notes) {
      const Instrument& inst = score.instruments[n.instrument];
      end = std::max(end, (n.startBeat + n.beats * inst.gate) * spb + inst.release + 0.003);
    }
    total = static_cast<long>(std::ceil(end * kSampleRate));
  }
  std::vector<float> out(static_cast<size_t>(std::max(total, 1L)), 0.0f);
  for (const auto& n : score.notes) RenderNote(score, n, out, score.loop);

  float peak = 0;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  if (peak > 0) {
    // With peakDb at -6 the loudest sample ends near 0.5. A silent mix has no peak to divide by
    // and stays as it is.
    const float scale = static_cast<float>(std::pow(10.0, score.peakDb / 20.0) / peak);
    for (float& s : out) s *= scale;
  }
  return out;
}

}  // namespace qntools
