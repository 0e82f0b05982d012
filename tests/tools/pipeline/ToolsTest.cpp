// The pipeline tools' own logic: the score reader and the atlas shelf packer.

#include <gtest/gtest.h>

#include "art/ShelfPacker.h"
#include "sound/Score.h"

using qntools::ParseScore;
using qntools::Score;

TEST(ScoreReader, ReadsNotesChordsRepeatsAndContinuations) {
  // In beats, C#4 fills 0 to 1, the rest runs to 1.5, the chord to 3 and A4 to 4. A chord becomes
  // one note per pitch with a shared start, so the pattern holds four notes. The second pass
  // starts at beat 4.
  const char* text =
      "tempo 90   # comment after a statement\n"
      "length 8\n"
      "loop yes\n"
      "instrument lead partials=1:1,2:0.5 vibrato=5:10 gain=0.4\n"
      "voice lead x2: C#4:1 r:1/2 E4+G4:3/2@0.5 | \\\n"
      "  A4:1\n"
      "voice lead at 7: Bb3:1\n";
  Score s;
  std::string error;
  ASSERT_TRUE(ParseScore(text, s, error)) << error;
  EXPECT_DOUBLE_EQ(s.tempo, 90);
  EXPECT_TRUE(s.loop);
  ASSERT_EQ(s.instruments.size(), 1u);
  EXPECT_EQ(s.instruments[0].partials.size(), 2u);
  EXPECT_DOUBLE_EQ(s.instruments[0].vibratoCents, 10);
  // Pattern of 4 notes over 4 beats, twice, plus one.
  ASSERT_EQ(s.notes.size(), 9u);
  EXPECT_DOUBLE_EQ(s.notes[0].midi, 61);  // C#4: a sharp, not a comment
  EXPECT_DOUBLE_EQ(s.notes[1].startBeat, 1.5);
  EXPECT_DOUBLE_EQ(s.notes[1].beats, 1.5);
  EXPECT_DOUBLE_EQ(s.notes[1].velocity, 0.5);
  EXPECT_DOUBLE_EQ(s.notes[2].midi, 67);
  EXPECT_DOUBLE_EQ(s.notes[3].midi, 69);  // A4 from the continued line
  EXPECT_DOUBLE_EQ(s.notes[4].startBeat, 4);
  // The second pass puts its A4 at beat 7 too (4 + 3). Index 8 is therefore the note of the later
  // voice line, placed by "at 7" and not by where the first line ended.
  EXPECT_DOUBLE_EQ(s.notes[8].startBeat, 7);
  EXPECT_DOUBLE_EQ(s.notes[8].midi, 58);
}

TEST(ScoreReader, RejectsBadScoresWithTheLine) {
  const std::string head = "instrument a\n";
  struct Case {
    std::string text, message;
  };
  // Each row holds one fault. In the last one C4 fills beats 0 to 2, so D4 starts exactly at the
  // length of 2, which is already refused.
  const Case cases[] = {
      {"tempo 0\n", "line 1: tempo must be positive"},
      {head + "voice b: C4:1\n", "line 2: unknown instrument 'b'"},
      {head + "voice a: H4:1\n", "line 2: bad pitch 'H4'"},
      {head + "voice a: C4\n", "line 2: note 'C4' needs ':BEATS'"},
      {head + "voice a: C4:0\n", "line 2: bad duration"},
      {head + "voice a C4:1\n", "line 2: voice line needs ':'"},
      {"instrument a wobble=3\n", "line 1: unknown instrument setting 'wobble'"},
      {head + "instrument a\n", "line 2: instrument 'a' defined twice"},
      {"loop maybe\n", "line 1: loop takes yes or no"},
      {head, "the score has no notes"},
      {head + "loop yes\nvoice a: C4:1\n", "a loop needs a length"},
      {head + "length 2\nvoice a: C4:2 D4:1\n", "at or past the length"},
  };
  for (const auto& c : cases) {
    Score s;
    std::string error;
    EXPECT_FALSE(ParseScore(c.text, s, error)) << c.text;
    // A substring search lets the message carry more text around the expected part.
    EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
  }
}

TEST(ShelfPacker, PlacesMixedSizesApartAndInside) {
  std::vector<qntools::PackInput> in;
  // The factors scatter the sizes while keeping every run the same: widths stay within 10 to 159
  // and heights within 8 to 127. For i = 5 the sprite is 45 by 33.
  for (int i = 0; i < 23; ++i) in.push_back({"s" + std::to_string(i), 10 + (i * 37) % 150, 8 + (i * 53) % 120});
  qntools::PackResult out;
  std::string error;
  ASSERT_TRUE(qntools::PackShelves(in, 2, 1024, out, error)) << error;
  ASSERT_EQ(out.rects.size(), in.size());
  for (size_t i = 0; i < out.rects.size(); ++i) {
    const auto& a = out.rects[i];
    EXPECT_GE(a.x, 2);
    EXPECT_GE(a.y, 2);
    EXPECT_LE(a.x + a.width + 2, out.width);
    EXPECT_LE(a.y + a.height + 2, out.height);
    for (size_t j = i + 1; j < out.rects.size(); ++j) {
      const auto& b = out.rects[j];
      // Two rectangles are apart when, on at least one axis, one ends 2 or more pixels before the
      // other begins. A sprite at x = 2 with width 10 allows a neighbour on its right from x = 14.
      EXPECT_TRUE(a.x + a.width + 2 <= b.x || b.x + b.width + 2 <= a.x ||
                  a.y + a.height + 2 <= b.y || b.y + b.height + 2 <= a.y)
          << a.name << " / " << b.name;
    }
  }
  EXPECT_EQ(out.width % 4, 0);
  EXPECT_EQ(out.height % 4, 0);
}

TEST(ShelfPacker, RefusesASpriteWiderThanTheLimit) {
  qntools::PackResult out;
  std::string error;
  EXPECT_FALSE(qntools::PackShelves({{"wide", 300, 10}}, 2, 256, out, error));
  EXPECT_NE(error.find("wider"), std::string::npos);
}

TEST(ShelfPacker, KeepsTheTextureSquareRatherThanAStrip) {
  std::vector<qntools::PackInput> in;
  // One row of all eight would be 2 + 8 * 162 = 1298 wide, well under the limit of 4096, so the
  // limit alone does not force the packer to wrap.
  for (int i = 0; i < 8; ++i) in.push_back({"item" + std::to_string(i), 160, 160});
  qntools::PackResult out;
  std::string error;
  ASSERT_TRUE(qntools::PackShelves(in, 2, 4096, out, error)) << error;
  // Three shelves of three (the last one short): 2 + 3 * (160 + 2) = 488 on each side.
  EXPECT_EQ(out.width, 488);
  EXPECT_EQ(out.height, 488);
}
