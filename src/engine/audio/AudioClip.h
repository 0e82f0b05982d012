#pragma once
// AudioClip: a sound asset, loaded by resource path ("Audio/click") from a WAV or an OGG
// Vorbis file below the content root's Resources/ folder.
//
// Loading reads only the file's header (format, rate, channels, length); the samples are the
// audio device's business, which decodes the file when the clip is first played. A clip may
// also be made in code without a file (tests, the null device): it then has a name and a
// length but nothing a real device can play.
//
// A path that names no clip, or a file whose header cannot be read, answers none and logs
// one line, once per path for the whole run.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/resources/Asset.h"

namespace engine {

class AudioClip : public Asset {
public:
  enum class Format { None,
                      Wav,
                      OggVorbis };

  AudioClip(std::string name, double lengthSeconds, std::filesystem::path file = {},
            Format format = Format::None, int frequency = 0, int channels = 0);

  // The clip's name: the last segment of its resource path ("click" for "Audio/click").
  const std::string& name() const { return m_name; }
  // Playing time of one pass, in seconds.
  float length() const { return static_cast<float>(m_length); }
  double lengthAsDouble() const { return m_length; }
  int frequency() const { return m_frequency; }  // samples per second and channel
  int channels() const { return m_channels; }
  Format format() const { return m_format; }
  // The file it was read from; empty for a clip made in code.
  const std::filesystem::path& file() const { return m_file; }

  // Reads the header of a WAV or OGG Vorbis file. On failure answers null and says why in
  // `error` (without the file name).
  static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file, std::string name,
                                             std::string& error);

  // Header readers on the file's bytes, exposed for tests.
  struct Info {
    Format format = Format::None;
    int frequency = 0;
    int channels = 0;
    double length = 0.0;
  };
  static bool ReadWavInfo(std::string_view bytes, Info& info, std::string& error);
  static bool ReadOggInfo(std::string_view bytes, Info& info, std::string& error);

private:
  std::string m_name;
  double m_length = 0.0;
  std::filesystem::path m_file;
  Format m_format = Format::None;
  int m_frequency = 0;
  int m_channels = 0;
};

// Resources::Load<AudioClip>(path); when the path names no clip, one log line (once per path).
// The empty path answers none quietly.
std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path);

// Logs "Audio: <subject>: <reason>" the first time it is called for `subject`; later calls
// for the same subject are silent. Main thread only.
void ReportAudioProblemOnce(std::string_view subject, std::string_view reason);
// Forgets which subjects were reported (tests).
void ForgetReportedAudioProblems();

// Registers the clip loader (extensions .ogg, then .wav) with Resources.
void RegisterAudioClipLoader();

}  // namespace engine
