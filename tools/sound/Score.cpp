/*
 * Parses score text into a Score, one statement at a time. ParseScore strips comments, joins
 * continued lines, splits the result at whitespace and picks a handler by the first word; the
 * handlers return a bare message, to which ParseScore adds the line number. A voice looks its
 * instrument up among those read so far, so the instrument must stand above it. Tempo and length
 * may stand anywhere, because notes are stored in beats and compared with the length only after
 * the last line.
 */
#include "Score.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace qntools {
namespace {

std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// Reads a whole-string number; "a/b" fractions are accepted where `allowFraction` is set.
bool ReadNumber(const std::string& s, double& out, bool allowFraction = false) {
  // Without this test an empty string would pass as 0, since strtod stops at its start, which is
  // also its end.
  if (s.empty()) return false;
  auto slash = s.find('/');
  if (allowFraction && slash != std::string::npos) {
    double num = 0, den = 0;
    // The halves are read with fractions off, so 1/3 gives 0.333 but 1/2/3 fails.
    if (!ReadNumber(s.substr(0, slash), num) || !ReadNumber(s.substr(slash + 1), den) || den == 0)
      return false;
    out = num / den;
    return true;
  }
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // Anything left over fails the read: 12x stops at the x. `out` has been written by then, so its
  // value counts only when the result is true.
  return end == s.c_str() + s.size();
}

bool ReadPitch(const std::string& s, double& midi) {
  // Semitones above C, indexed from A, because octave numbers change at C and not at A.
  static const int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (s.size() < 2) return false;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  if (letter < 'A' || letter > 'G') return false;
  int semitone = kSteps[letter - 'A'];
  size_t pos = 1;
  if (s[pos] == '#') {
    ++semitone;
    ++pos;
  } else if (s[pos] == 'b') {
    // The step may leave the octave, which gives the right neighbour: Cb4 is 60 - 1 = 59, the same
    // pitch as B3.
    --semitone;
    ++pos;
  }
  double octave = 0;
  if (pos >= s.size() || !ReadNumber(s.substr(pos), octave)) return false;
  // Octave -1 starts at MIDI 0, so A4 is 12 * 5 + 9 = 69.
  midi = 12 * (octave + 1) + semitone;
  return true;
}

bool ReadPair(const std::string& s, double& a, double& b) {
  auto colon = s.find(':');
  return colon != std::string::npos && ReadNumber(s.substr(0, colon), a) &&
         ReadNumber(s.substr(colon + 1), b);
}

// Overwrites the defaults already in `inst`, from left to right, so a repeated key takes its last
// value. After a failure `inst` may be half changed; ParseScore then drops it.
bool ParseInstrument(const std::vector<std::string>& words, Instrument& inst, std::string& error) {
  if (words.size() < 2) {
    error = "instrument needs a name";
    return false;
  }
  inst.name = words[1];
  for (size_t i = 2; i < words.size(); ++i) {
    auto eq = words[i].find('=');
    if (eq == std::string::npos) {
      error = "expected key=value, got '" + words[i] + "'";
      return false;
    }
    std::string key = words[i].substr(0, eq), value = words[i].substr(eq + 1);
    bool ok = true;
    if (key == "partials") {
      // A given list replaces the default 1:1 partial instead of adding to it. An empty list is
      // refused below.
      inst.partials.clear();
      std::istringstream list(value);
      std::string item;
      while (ok && std::getline(list, item, ',')) {
        Instrument::Partial p;
        ok = ReadPair(item, p.ratio, p.amp) && p.ratio > 0;
        inst.partials.push_back(p);
      }
      ok = ok && !inst.partials.empty();
    } else if (key == "vibrato") {
      ok = ReadPair(value, inst.vibratoRate, inst.vibratoCents);
    } else {
      double* field = key == "noise"      ? &inst.noise
                      : key == "noisecut" ? &inst.noiseCut
                      : key == "attack"   ? &inst.attack
                      : key == "decay"    ? &inst.decay
                      : key == "sustain"  ? &inst.sustain
                      : key == "release"  ? &inst.release
                      : key == "damp"     ? &inst.damp
                      : key == "glide"    ? &inst.glide
                      : key == "gate"     ? &inst.gate
                      : key == "gain"     ? &inst.gain
                                          : nullptr;
      if (!field) {
        error = "unknown instrument setting '" + key + "'";
        return false;
      }
      // Glide is the one setting here that may be negative, down to 96 semitones or eight octaves;
      // the others start at 0.
      ok = ReadNumber(value, *field) && *field >= (key == "glide" ? -96 : 0);
    }
    if (!ok) {
      error = "bad value for '" + key + "': '" + value + "'";
      return false;
    }
  }
  return true;
}

// Notes gather in a local pattern and reach the score only once the whole line has parsed, so a
// faulty line adds none.
bool ParseVoice(const std::vector<std::string>& words, Score& score, std::string& error) {
  // voice NAME [xN] [at BEAT]: notes...   (the colon may stand alone or end a word)
  size_t i = 1;
  std::vector<std::string> head;
  // Collects header words up to the one ending in ':' and leaves `i` on it. Both "lead:" and "lead
  // :" give the header "lead". A note such as C4:1 does not end in a colon, so it cannot close the
  // header.
  for (; i < words.size(); ++i) {
    std::string w = words[i];
    bool last = !w.empty() && w.back() == ':';
    if (last) w.pop_back();
    if (!w.empty()) head.push_back(w);
    if (last) break;
  }
  if (i == words.size()) {
    error = "voice line needs ':' before its notes";
    return false;
  }
  if (head.empty()) {
    error = "voice needs an instrument name";
    return false;
  }
  int inst = -1;
  for (size_t k = 0; k < score.instruments.size(); ++k)
    if (score.instruments[k].name == head[0]) inst = static_cast<int>(k);
  if (inst < 0) {
    error = "unknown instrument '" + head[0] + "'";
    return false;
  }
  double repeat = 1, start = 0;
  for (size_t k = 1; k < head.size(); ++k) {
    if (head[k].size() > 1 && head[k][0] == 'x' && ReadNumber(head[k].substr(1), repeat) &&
        repeat >= 1) {
      continue;
    }
    if (head[k] == "at" && k + 1 < head.size() && ReadNumber(head[k + 1], start, true)) {
      // Steps over the beat number, which belongs to "at" and would otherwise be refused as an
      // unknown header word.
      ++k;
      continue;
    }
    error = "unexpected '" + head[k] + "' in voice header";
    return false;
  }

  std::vector<Note> pattern;
  double beat = 0;
  for (++i; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w == "|") continue;
    auto colon = w.find(':');
    if (colon == std::string::npos) {
      error = "note '" + w + "' needs ':BEATS'";
      return false;
    }
    std::string pitches = w.substr(0, colon), rest = w.substr(colon + 1);
    double velocity = 1;
    auto at = rest.find('@');
    if (at != std::string::npos) {
      if (!ReadNumber(rest.substr(at + 1), velocity) || velocity < 0) {
        error = "bad velocity in '" + w + "'";
        return false;
      }
      rest = rest.substr(0, at);
    }
    double beats = 0;
    if (!ReadNumber(rest, beats, true) || beats <= 0) {
      error = "bad duration in '" + w + "'";
      return false;
    }
    // A rest adds no note but still moves `beat` on below. The pitches of a chord share one
    // `beat`, which advances once for the whole chord.
    if (pitches != "r") {
      std::istringstream chord(pitches);
      std::string p;
      while (std::getline(chord, p, '+')) {
        Note n{inst, beat, beats, 69, velocity};
        if (!ReadPitch(p, n.midi)) {
          error = "bad pitch '" + p + "' in '" + w + "'";
          return false;
        }
        pattern.push_back(n);
      }
    }
    beat += beats;
  }
  for (int r = 0; r < static_cast<int>(repeat); ++r) {
    for (Note n : pattern) {
      // By now `beat` is the length of the whole pattern, rests included. A four-beat pattern with
      // x2 at 8 puts its note from beat 1 on beats 9 and 13.
      n.startBeat += start + r * beat;
      score.notes.push_back(n);
    }
  }
  return true;
}

// '#' opens a comment only at the start of a word, so sharps such as C#5 stay notes.
void StripComment(std::string& line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
      line.resize(i);
      return;
    }
  }
}

}  // namespace

bool ParseScore(const std::string& text, Score& out, std::string& error) {
  out = {};
  std::istringstream lines(text);
  std::string line;
  int lineNo = 0;
  int firstLine = 0;
  auto fail = [&](const std::string& what) {
    // Names the first line of a continued statement, even if the fault is on a later one.
    error = "line " + std::to_string(firstLine) + ": " + what;
    return false;
  };
  while (std::getline(lines, line)) {
    ++lineNo;
    firstLine = lineNo;
    StripComment(line);
    // A line ending in a backslash continues on the next one.
    std::string next;
    // Blanks and a carriage return after the backslash are ignored, so files with Windows line
    // endings continue too. The comment was stripped first, so a backslash inside one continues
    // nothing.
    while (!line.empty() && line.find_last_not_of(" \t\r") != std::string::npos &&
           line[line.find_last_not_of(" \t\r")] == '\\' && std::getline(lines, next)) {
      ++lineNo;
      line.resize(line.find_last_not_of(" \t\r"));
      StripComment(next);
      line += " " + next;
    }
    auto words = SplitWords(line);
    if (words.empty()) continue;
    const std::string& key = words[0];
    std::string what;
    if (key == "instrument") {
      Instrument inst;
      if (!ParseInstrument(words, inst, what)) return fail(what);
      for (const auto& other : out.instruments)
        if (other.name == inst.name) return fail("instrument '" + inst.name + "' defined twice");
      out.instruments.push_back(inst);
    } else if (key == "voice") {
      if (!ParseVoice(words, out, what)) return fail(what);
    } else if (key == "loop") {
      if (words.size() != 2 || (words[1] != "yes" && words[1] != "no")) return fail("loop takes yes or no");
      out.loop = words[1] == "yes";
    } else if (key == "tempo" || key == "length" || key == "reverb" || key == "peak") {
      double v = 0;
      if (words.size() != 2 || !ReadNumber(words[1], v, key == "length")) return fail(key + " takes one number");
      if (key == "tempo") {
        if (v <= 0) return fail("tempo must be positive");
        out.tempo = v;
      }
      if (key == "length") {
        if (v <= 0) return fail("length must be positive");
        out.lengthBeats = v;
      }
      if (key == "reverb") {
        if (v < 0 || v > 100) return fail("reverb is 0..100");
        out.reverb = v;
      }
      if (key == "peak") {
        if (v > 0) return fail("peak must be at most 0 dBFS");
        out.peakDb = v;
      }
    } else {
      return fail("unknown statement '" + key + "'");
    }
  }
  if (out.notes.empty()) {
    error = "the score has no notes";
    return false;
  }
  if (out.loop && out.lengthBeats <= 0) {
    error = "a loop needs a length";
    return false;
  }
  if (out.lengthBeats > 0) {
    // Only starts are checked; a note may ring past the length. The small tolerance also catches a
    // start that should equal the length but came out a hair below it after summing fractions such
    // as 1/3.
    for (const auto& n : out.notes)
      if (n.startBeat >= out.lengthBeats - 1e-9) {
        error = "a note starts at beat " + std::to_string(n.startBeat) + ", at or past the length";
        return false;
      }
  }
  return true;
}

}  // namespace qntools
