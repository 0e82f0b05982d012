#pragma once
// Golden replays: the state of the game that a walkthrough is meant to reach, reduced to one
// line per object and a hash, so that a change in what a walkthrough does shows up as a
// failing test that names the objects whose state moved.
//
// What counts (the state that matters to a level's logic, not its pixels): every object of the
// loaded scenes by its path of names, with its active flag, its world position rounded to
// 0.01, and the current state of each of its state machines; the bag (cells with their piles,
// items waiting to be announced); the progress's level records (type, hint and answer unlocks).
//
// The golden file <walkthroughs>/<id>.golden is plain text: comment lines start with '#',
// then "state <hash>" and one "<hash> <path>" line per object, in tree order. Paths that
// repeat among siblings get "#2", "#3", ... in sibling order.
#include <map>
#include <string>
#include <vector>

namespace quillon {

struct GoldenState {
  struct Entry {
    std::string path;     // "Scene/Root/Child", or "(bag)" and "(save)" for the records
    std::string details;  // the readable state behind the hash
  };
  std::vector<Entry> entries;  // in tree order

  // The state now.
  static GoldenState Capture();

  // FNV-1a 64 of the entries, as 16 hex digits; one per entry and one for the whole state.
  static std::string HashOf(const std::string& text);
  std::string Hash() const;

  // The golden file's text for this state, `about` naming the walkthrough in its header.
  std::string ToGoldenText(const std::string& about) const;
};

struct GoldenFile {
  std::string hash;                           // the whole state's
  std::map<std::string, std::string> hashes;  // path -> entry hash
  // Reads a golden file; false with `error` naming the file and line.
  static bool Read(const std::string& file, GoldenFile& out, std::string& error);
};

// "" when `now` matches the golden; else the lines that say which objects differ (changed,
// new, gone), each changed or new one with its state now.
std::string CompareGolden(const GoldenState& now, const GoldenFile& golden);

}  // namespace quillon
