#pragma once
// Monkey play: the seeds, frame counts and the mix of gestures, in one place. Each scene of
// the game is played from its opening for kFrames frames of random input from its own seed;
// change a seed to explore, and keep a seed that found a fault as a case of its own.
#include <cstdint>

namespace monkey {

inline constexpr int kFrames = 20000;             // frames of random play per scene (60 per second)
inline constexpr std::uint32_t kSeed = 20261226;  // the seed of the first case; case i plays kSeed + i
inline constexpr int kChunkFrames = 600;          // input is planned this many frames ahead, on the scene as it is

// Chances of each gesture, in percent (the rest are taps).
inline constexpr int kDragPercent = 20;
inline constexpr int kLongPressPercent = 10;
inline constexpr int kBackKeyPercent = 5;
inline constexpr int kFocusPercent = 3;  // focus lost and back, or a pause and a resume
// Taps and presses aim at a live object this often (else anywhere on the screen).
inline constexpr int kAimPercent = 60;

}  // namespace monkey
