#pragma once
// The score format of the game's music and sound effects: a plain text file, one statement
// per line; a '#' at the start of a word starts a comment.
//
//   tempo 92                    beats per minute (default 120)
//   length 32                   length in beats; a loop is exactly this long
//   loop yes                    yes: note tails wrap round to the start, so the file repeats
//                               without a seam; no: the file ends after the last tail
//   reverb 30                   room reverb amount 0..100 applied by sox (0 = dry, default)
//   peak -1                     peak level in dBFS after mixing (default -1)
//
//   instrument NAME key=value ...
//     partials=1:1,2:0.3        frequency ratio : amplitude pairs (default 1:1)
//     noise=0.2                 amount of white noise mixed into the tone
//     noisecut=6000             low-pass the noise above this many Hz (0: unfiltered)
//     attack= decay= sustain= release=    envelope in seconds (sustain is a level 0..1)
//     damp=3                    upper partials fade faster: ratio r decays by exp(-damp*(r-1)*t)
//     glide=-12                 pitch slides by this many semitones over the note
//     vibrato=5:8               rate in Hz : depth in cents
//     gate=0.9                  fraction of the written duration the key is held
//     gain=0.5                  level of this instrument
//
//   voice INSTRUMENT [xN] [at BEAT]: NOTE NOTE ...      (a trailing \ continues a line)
//     A timeline of notes for one instrument, played N times from BEAT on (default 0).
//     NOTE is PITCH[+PITCH...]:BEATS[@VELOCITY], for example C4:1, E4+G4:0.5@0.7, r:2.
//     PITCH is a letter A-G, an optional # or b, and an octave (A4 = 440 Hz); r is a rest.
//     BEATS may be a decimal or a fraction (1/3). '|' bar lines are ignored.

#include <string>
#include <vector>

namespace qntools {

struct Instrument {
  std::string name;
  struct Partial {
    double ratio = 1.0;
    double amp = 1.0;
  };
  std::vector<Partial> partials{{1.0, 1.0}};
  double noise = 0.0;
  double noiseCut = 0.0;
  double attack = 0.005, decay = 0.3, sustain = 0.5, release = 0.2;
  double damp = 0.0;
  double glide = 0.0;
  double vibratoRate = 0.0, vibratoCents = 0.0;
  double gate = 0.9;
  double gain = 0.5;
};

struct Note {
  int instrument = 0;    // index into Score::instruments
  double startBeat = 0;  // from the start of the piece
  double beats = 0;      // written duration
  double midi = 69;      // pitch as a (fractional) MIDI number
  double velocity = 1;
};

struct Score {
  double tempo = 120;
  double lengthBeats = 0;  // 0: up to the end of the last note
  bool loop = false;
  double reverb = 0;
  double peakDb = -1;
  std::vector<Instrument> instruments;
  std::vector<Note> notes;
};

// Parses score text. On error returns false and sets `error` to "line N: what is wrong".
bool ParseScore(const std::string& text, Score& out, std::string& error);

}  // namespace qntools
