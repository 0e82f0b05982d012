// Reading clip headers and the one-line report of clips that cannot be had.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "common/AudioFixture.h"
#include "engine/core/Log.h"

namespace audio_test {
namespace {

using engine::AudioClip;
using ClipTest = AudioOnTest<DeviceKind::Null>;

TEST_F(ClipTest, ReadsWavAndOggHeaders) {
  struct Case {
    const char* path;
    AudioClip::Format format;
    const char* name;
    // In seconds.
    double length;
  };
  // The two tone clips share a name but not a path: the name is the last part of the path, and the
  // path stays as it was asked for.
  const Case cases[] = {
      {"Audio/tone", AudioClip::Format::Wav, "tone", 0.25},
      {"Audio/Other/tone", AudioClip::Format::Wav, "tone", 0.25},
      {"Audio/chime", AudioClip::Format::OggVorbis, "chime", 0.5},
      {"bgm1", AudioClip::Format::OggVorbis, "bgm1", 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto clip = Clip(c.path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->format(), c.format);
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_EQ(clip->path(), c.path);
    EXPECT_EQ(clip->frequency(), 8000);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_NEAR(clip->length(), c.length, 1e-3);
  }
}

// Each path is asked for twice, and the second request must return none without logging again.
TEST_F(ClipTest, MissingOrUnreadableClipIsNoneWithOneLinePerPath) {
  engine::LogCapture log;
  for (const char* path : {"Audio/nothing", "Audio/broken", "Audio/truncated", "../outside"}) {
    SCOPED_TRACE(path);
    log.Clear();
    EXPECT_FALSE(Clip(path));
    EXPECT_FALSE(Clip(path));
    // Exactly one line is required before Lines()[0] is read.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(path), std::string::npos) << log.Lines()[0];
  }
  log.Clear();
  // An empty path means no clip was asked for, so it gives none without a report.
  EXPECT_FALSE(Clip(""));
  EXPECT_TRUE(log.Lines().empty());
}

// Lowest byte first, as WAV stores numbers: 8000 is 0x1F40 and becomes 40 1F 00 00. The braces
// build the string from four chars, so zero bytes are kept.
std::string Le32(std::uint32_t v) {
  return {char(v & 0xff), char(v >> 8 & 0xff), char(v >> 16 & 0xff), char(v >> 24 & 0xff)};
}

// fmt for 8 kHz mono 16 bit: 2 bytes a frame.
std::string FmtChunk() {
  // The explicit length 4 is needed because these literals contain zero bytes, at which a plain
  // conversion to string would stop. The byte rate is 8000 frames of 2 bytes, 16000.
  return std::string("fmt ") + Le32(16) + std::string("\x01\x00\x01\x00", 4) + Le32(8000) + Le32(16000) +
         std::string("\x02\x00\x10\x00", 4);
}

TEST_F(ClipTest, WavReaderSkipsPaddedChunksAndTrustsOnlyPresentBytes) {
  // An odd-sized chunk before the data is padded to an even size.
  const std::string padded = "RIFF" + Le32(0) + "WAVE" + FmtChunk() + "LIST" + Le32(3) + "abc" + '\0' + "data" +
                             Le32(16000) + std::string(16000, '\0');
  // A streaming writer leaves the data size at its maximum; only the bytes present count.
  const std::string streamed = "RIFF" + Le32(0) + "WAVE" + FmtChunk() + "data" + Le32(0xffffffffu) +
                               std::string(8000, '\0');
  struct Case {
    const char* what;
    // Refers to the strings above, which outlive the loop.
    const std::string& bytes;
    double length;
  };
  // Length is data bytes over the byte rate: 16000 / 16000 is 1.0 second, and the 8000 bytes
  // really present give 0.5 whatever size the header claims.
  for (const Case& c : {Case{"padded", padded, 1.0}, Case{"streamed", streamed, 0.5}}) {
    SCOPED_TRACE(c.what);
    AudioClip::Info info;
    std::string error;
    ASSERT_TRUE(AudioClip::ReadWavInfo(c.bytes, info, error)) << error;
    EXPECT_DOUBLE_EQ(info.length, c.length);
  }
  AudioClip::Info info;
  std::string error;
  // Without a fmt chunk read first there is no byte rate to turn the data size into seconds.
  EXPECT_FALSE(AudioClip::ReadWavInfo("RIFF" + Le32(0) + "WAVE" + "data" + Le32(4) + "abcd", info, error));
  EXPECT_EQ(error, "data chunk before the fmt chunk");
}

}  // namespace
}  // namespace audio_test
