// qn_synth: renders a score file (Score.h) to a sound file.
//
//   qn_synth bgm1.score -o Resources/Audio/bgm1.ogg [--sox /usr/bin/sox]
//
// The tool mixes the notes itself and writes 16-bit mono 44.1 kHz WAV. Encoding to OGG and the
// room reverb are left to sox. A loop is rendered three times in a row before the reverb and
// the middle copy is kept: its start then carries the reverb tail of its own end, so the file
// repeats without a seam.

#include "Render.h"
#include "Score.h"

#include <CLI/CLI.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "qn_synth: %s\n", message.c_str());
  return 1;
}

template <typename T>
void Put(std::ofstream& out, T value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((static_cast<uint64_t>(value) >> (8 * i)) & 0xFF));
}

bool WriteWav(const std::string& path, const std::vector<float>& samples, int copies) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * copies * 2);
  out.write("RIFF", 4);
  Put(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);  // fmt chunk size
  Put(out, 1, 2);   // PCM
  Put(out, 1, 2);   // mono
  Put(out, qntools::kSampleRate, 4);
  Put(out, qntools::kSampleRate * 2, 4);  // bytes per second
  Put(out, 2, 2);                         // block align
  Put(out, 16, 2);                        // bits per sample
  out.write("data", 4);
  Put(out, dataBytes, 4);
  std::vector<char> pcm(samples.size() * 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    float s = std::max(-1.0f, std::min(1.0f, samples[i]));
    auto v = static_cast<int16_t>(std::lround(s * 32767.0f));
    pcm[2 * i] = static_cast<char>(v & 0xFF);
    pcm[2 * i + 1] = static_cast<char>((v >> 8) & 0xFF);
  }
  for (int c = 0; c < copies; ++c) out.write(pcm.data(), static_cast<std::streamsize>(pcm.size()));
  return static_cast<bool>(out);
}

bool Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string Fixed(double v) {
  std::ostringstream s;
  s.precision(3);
  s << std::fixed << v;
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Renders a score to WAV or OGG"};
  std::string scorePath, outPath, sox = "sox";
  app.add_option("score", scorePath, "score file")->required();
  app.add_option("-o,--output", outPath, "output .wav or .ogg")->required();
  app.add_option("--sox", sox, "the sox program");
  CLI11_PARSE(app, argc, argv);

  std::ifstream in(scorePath, std::ios::binary);
  if (!in) return Fail(scorePath + ": cannot open");
  std::stringstream text;
  text << in.rdbuf();
  qntools::Score score;
  std::string error;
  if (!qntools::ParseScore(text.str(), score, error)) return Fail(scorePath + ": " + error);

  const std::string ext = fs::path(outPath).extension().string();
  if (ext != ".wav" && ext != ".ogg") return Fail(outPath + ": output must end in .wav or .ogg");
  std::vector<float> samples = qntools::RenderScore(score);
  std::error_code ec;
  fs::create_directories(fs::path(outPath).parent_path(), ec);

  if (ext == ".wav" && score.reverb <= 0) {
    return WriteWav(outPath, samples, 1) ? 0 : Fail(outPath + ": cannot write");
  }

  // Everything else passes through sox. The dry mix goes to the temporary folder, so that an
  // interrupted build never leaves a stray file in the content root.
  const std::string dry = (fs::temp_directory_path(ec) / ("qn_synth_" + std::to_string(getpid()) + "_" +
                                                          fs::path(outPath).stem().string() + ".wav"))
                              .string();
  int copies = 1;
  if (score.reverb > 0 && score.loop) {
    copies = 3;
  } else if (score.reverb > 0) {
    samples.resize(samples.size() + qntools::kSampleRate * 8 / 10, 0.0f);  // room for the tail
  }
  if (!WriteWav(dry, samples, copies)) return Fail(dry + ": cannot write");

  // -V1: the reverb leaves sox unsure of the length and trim would warn about it needlessly.
  std::vector<std::string> cmd = {sox, "-q", "-V1", dry};
  if (ext == ".ogg") cmd.insert(cmd.end(), {"-C", "5"});
  cmd.push_back(outPath);
  if (score.reverb > 0) {
    cmd.insert(cmd.end(), {"reverb", Fixed(score.reverb), "50", "70", "remix", "-"});
    if (score.loop) {
      const std::string loop = std::to_string(samples.size()) + "s";
      cmd.insert(cmd.end(), {"trim", loop, loop});
    }
    cmd.insert(cmd.end(), {"norm", Fixed(score.peakDb)});
    // A one-shot's reverb tail was given room above; cut what is left of it once inaudible.
    if (!score.loop) cmd.insert(cmd.end(), {"reverse", "silence", "1", "0.005", "-70d", "reverse"});
  }
  bool ok = Run(cmd);
  fs::remove(dry, ec);
  if (!ok) return Fail(outPath + ": sox failed (" + sox + ")");
  return 0;
}
