/*
 * Turns sound files into clips by reading their layout and length, and logs problems once per
 * subject. LoadAudioClip asks Resources, the loader registered at the end calls FromFile, and that
 * picks the Ogg or the WAV reader by the file's first bytes. The readers only fill an Info or an
 * error text; logging is left to the loader and LoadAudioClip, which share one set of reported
 * subjects keyed by resource path.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// Little-endian read; the caller checks that at + 1 is in range. Going through uint8_t keeps a
// signed char from spreading its sign over the high bits: hex bytes 44 AC give 0xAC44, 44100.
std::uint16_t U16(std::string_view b, std::size_t at) {
  return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}
std::uint32_t U32(std::string_view b, std::size_t at) {
  return std::uint32_t(U16(b, at)) | std::uint32_t(U16(b, at + 2)) << 16;
}
std::uint64_t U64(std::string_view b, std::size_t at) {
  return std::uint64_t(U32(b, at)) | std::uint64_t(U32(b, at + 4)) << 32;
}

// Both statics are set up on the first call, so the reset hook is registered before a subject can
// be stored. The transparent std::less<> lets contains() take a string_view without building a
// string.
std::set<std::string, std::less<>>& Reported() {
  static std::set<std::string, std::less<>> reported;
  static const bool reset = RegisterReset("engine::AudioProblems", ResetStage::Engine, &ForgetReportedAudioProblems, 16);
  (void)reset;
  return reported;
}

std::string NameOfPath(std::string_view path) {
  const auto slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

// A negative or NaN length fails the comparison and becomes 0.
AudioClip::AudioClip(std::string name, double lengthSeconds, std::filesystem::path file, Format format,
                     int frequency, int channels)
    : m_name(std::move(name)),
      m_length(lengthSeconds > 0.0 ? lengthSeconds : 0.0),
      m_file(std::move(file)),
      m_format(format),
      m_frequency(frequency),
      m_channels(channels) {}

// RIFF/WAVE: a "fmt " chunk with the layout, then a "data" chunk with the samples. Chunks are
// padded to an even size. Writers that stream set the data size to the maximum; the bytes
// actually present count then.
bool AudioClip::ReadWavInfo(std::string_view b, Info& info, std::string& error) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
    error = "not a RIFF/WAVE file";
    return false;
  }
  bool haveFormat = false;
  std::uint16_t blockAlign = 0;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string_view id = b.substr(at, 4);
    const std::uint64_t size = U32(b, at + 4);
    const std::size_t body = at + 8;
    if (id == "fmt ") {
      if (size < 16 || body + 16 > b.size()) {
        error = "truncated fmt chunk";
        return false;
      }
      info.channels = U16(b, body + 2);
      info.frequency = int(U32(b, body + 4));
      blockAlign = U16(b, body + 12);
      // Both divisors of the length below are checked here. A rate of 0x80000000 or more turns
      // negative in the int and is refused too.
      if (info.channels == 0 || info.frequency <= 0 || blockAlign == 0) {
        error = "fmt chunk has no channels, rate or block size";
        return false;
      }
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) {
        error = "data chunk before the fmt chunk";
        return false;
      }
      // With 176400 bytes present, 4 bytes a block and a rate of 44100, this gives 44100 blocks,
      // so 1.0 second. The integer division drops an incomplete last block.
      const std::uint64_t present = std::min<std::uint64_t>(size, b.size() - body);
      info.format = Format::Wav;
      info.length = double(present / blockAlign) / info.frequency;
      return true;
    }
    // The term size & 1 adds the pad byte: a 5-byte chunk moves on by 6.
    at = body + std::size_t(size + (size & 1));
  }
  error = haveFormat ? "no data chunk" : "no fmt chunk";
  return false;
}

// Ogg pages: "OggS", version, flags, granule position (8 bytes), stream serial, sequence,
// checksum, segment count and table, then the body. The first page of a Vorbis stream holds
// its identification header (channels, rate); the granule position of the stream's last
// complete page is its length in samples.
bool AudioClip::ReadOggInfo(std::string_view b, Info& info, std::string& error) {
  constexpr std::size_t kPageHeader = 27;
  std::size_t at = 0;
  std::uint32_t serial = 0;
  std::int64_t lastGranule = -1;
  bool first = true;
  while (at + kPageHeader <= b.size() && b.substr(at, 4) == "OggS") {
    const std::size_t segments = std::uint8_t(b[at + 26]);
    if (at + kPageHeader + segments > b.size()) break;
    std::size_t bodySize = 0;
    for (std::size_t i = 0; i < segments; ++i) bodySize += std::uint8_t(b[at + kPageHeader + i]);
    const std::size_t body = at + kPageHeader + segments;
    if (body + bodySize > b.size()) break;  // a truncated last page does not count
    // Signed, so that the all-ones position of a page on which no packet ends reads as -1 and
    // fails the granule >= 0 test below.
    const auto granule = std::int64_t(U64(b, at + 6));
    const std::uint32_t pageSerial = U32(b, at + 14);
    if (first) {
      if (bodySize < 16 || b[body] != 1 || b.substr(body + 1, 6) != "vorbis") {
        error = "not an Ogg Vorbis stream";
        return false;
      }
      serial = pageSerial;
      info.channels = std::uint8_t(b[body + 11]);
      info.frequency = int(U32(b, body + 12));
      if (info.channels == 0 || info.frequency <= 0) {
        error = "Vorbis header has no channels or rate";
        return false;
      }
      first = false;
    } else if (pageSerial == serial && granule >= 0) {
      // Overwritten by each later page that passes the test, so the last one stands; pages with
      // another serial leave it alone. A final 88200 at a rate of 44100 gives 2.0 seconds.
      lastGranule = granule;
    }
    at = body + bodySize;
  }
  if (first) {
    error = "not an Ogg file";
    return false;
  }
  if (lastGranule < 0) {
    error = "Ogg stream has no audio pages";
    return false;
  }
  info.format = Format::OggVorbis;
  info.length = double(lastGranule) / info.frequency;
  return true;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file, std::string name,
                                               std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return nullptr;
  }
  // The whole file is read because the Ogg length comes from its last complete page; the bytes are
  // freed on return.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Info info;
  // The content decides, not the extension, so a file that is neither kind gets the WAV reader's
  // error.
  const bool ok = bytes.starts_with("OggS") ? ReadOggInfo(bytes, info, error) : ReadWavInfo(bytes, info, error);
  if (!ok) return nullptr;
  return std::make_shared<AudioClip>(std::move(name), info.length, file, info.format, info.frequency,
                                     info.channels);
}

void ReportAudioProblemOnce(std::string_view subject, std::string_view reason) {
  auto& reported = Reported();
  // Only the subject is compared: a second, different reason for it is dropped.
  if (reported.contains(subject)) return;
  reported.emplace(subject);
  LogWarning("Audio: " + std::string(subject) + ": " + std::string(reason));
}

void ForgetReportedAudioProblems() { Reported().clear(); }

std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path) {
  if (path.empty()) return nullptr;
  // Resources would refuse such a path with a line of its own on every call.
  if (!Resources::IsSafePath(path)) {
    ReportAudioProblemOnce(path, "refused: not a safe resource path");
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip;
  try {
    clip = Resources::Load<AudioClip>(path);
  } catch (const ContentError& e) {
    ReportAudioProblemOnce(path, e.what());
    return nullptr;
  }
  // The loader reported unreadable files itself; this line covers the missing ones.
  if (!clip) ReportAudioProblemOnce(path, "no such clip");
  return clip;
}

void RegisterAudioClipLoader() {
  Resources::RegisterLoader<AudioClip>(
      {".ogg", ".wav"}, [](const std::filesystem::path& file, const std::string& path) -> std::shared_ptr<Asset> {
        std::string error;
        auto clip = AudioClip::FromFile(file, NameOfPath(path), error);
        if (!clip) {
          // The subject is the resource path, not the file, so that LoadAudioClip's "no such clip"
          // for the same path stays silent after this more exact line.
          ReportAudioProblemOnce(path, Resources::DisplayPath(file) + ": " + error);
          return nullptr;
        }
        return clip;
      });
}

}  // namespace engine
