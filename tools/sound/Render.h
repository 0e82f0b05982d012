#pragma once
// Renders a parsed score to mono floating-point samples.

#include "Score.h"

#include <vector>

namespace qntools {

constexpr int kSampleRate = 44100;

// Samples of one loop (exactly the score's length, tails wrapped round to the start) or of the
// whole piece up to the end of the last release. The peak is normalised to the score's `peak`.
std::vector<float> RenderScore(const Score& score);

// The length of one loop of `score` in samples.
long LoopSamples(const Score& score);

}  // namespace qntools
