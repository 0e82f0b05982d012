// The runner's autoplay, run as a player's machine runs it: the built quillon over the built
// content, each run in a fresh temporary data folder. Walkthroughs that must fail are written
// to a folder of the test's own, beside copies of the shipped ones that lead up to them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr
};

RunResult Quillon(const std::string& arguments) {
  std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '";
  command.append(QUILLON_BINARY).append("' ").append(arguments).append(" 2>&1");
  RunResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
  const int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string Content() {
  std::string option = " --content '";
  return option.append(QUILLON_CONTENT_DIR).append("'");
}

// A walkthroughs folder of the test's own, removed afterwards.
class Walkthroughs {
public:
  Walkthroughs() {
    m_dir = fs::temp_directory_path() /
            ("quillon-autoplay-test-" + std::to_string(::getpid()) + "-" + std::to_string(s_count++));
    fs::create_directories(m_dir);
  }
  ~Walkthroughs() { fs::remove_all(m_dir); }
  void Write(const std::string& id, const std::string& json) const { std::ofstream(m_dir / (id + ".json")) << json; }
  std::string Option() const { return " --walkthroughs '" + m_dir.string() + "'"; }
  std::string File(const std::string& id, const std::string& extension = ".json") const {
    return (m_dir / (id + extension)).string();
  }
  std::string Dir() const { return m_dir.string(); }

private:
  static inline int s_count = 0;
  fs::path m_dir;
};

TEST(AutoplayTest, BadRequestsExitWithOneLine) {
  const Walkthroughs empty;
  struct Case {
    std::string arguments;
    std::string line;
  };
  const Case cases[] = {
      {"--autoplay s1" + Content(), "quillon: --autoplay needs --headless"},
      {"--headless --autoplay nope" + Content(), "quillon: unknown level id \"nope\" (Configs/LevelCfg has s1, s2, s3"},
      {"--headless --autoplay s1" + Content() + empty.Option(),
       "quillon: no walkthrough " + empty.File("Level0") + " for Level0"},
      {"--headless --autoplay s1 --script x.json" + Content(), "--script excludes --autoplay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const RunResult run = Quillon(c.arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find(c.line), std::string::npos) << run.output;
  }
}

// Damaged input files and a level id given for a scene end the runner with one line that says
// what to fix, never with an uncaught library exception.
TEST(AutoplayTest, DamagedInputAndLevelIdsEndTheRunnerWithOneLine) {
  const Walkthroughs folder;
  folder.Write("Huge", R"([{"frame": 1e400, "type": "quit"}])");
  folder.Write("Level0", R"({"events": [{"t": 1e400, "type": "quit"}]})");
  struct Case {
    std::string arguments;
    int exitCode;
    std::string line;
  };
  const Case cases[] = {
      {"--headless --frames 2 --script '" + folder.File("Huge") + "'" + Content(), 1,
       "quillon: " + folder.File("Huge") + ": /0/frame: invalid JSON: number overflow"},
      {"--headless --frames 2 --scene s1" + Content(), 1,
       "\"s1\" is a level id, its scene is \"LevelS1\" (--scene LevelS1)"},
      {"--headless --autoplay s1" + Content() + folder.Option(), 2,
       "quillon: " + folder.File("Level0") + ": /events/0/t: invalid JSON: number overflow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const RunResult run = Quillon(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.line), std::string::npos) << run.output;
  }
}

// The golden end state: recorded once, then a changed, a missing and an unknown object are
// each named, and a level without a golden file is refused with the command that records it.
TEST(AutoplayTest, GoldenStateNamesTheObjectsThatDiffer) {
  const Walkthroughs golden;
  const std::string run = "--headless --autoplay s1" + Content() + " --golden '" + golden.Dir() + "'";
  const RunResult recorded = Quillon(run + " --record-golden");
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  std::ifstream in(golden.File("s1", ".golden"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_GT(lines.size(), 3u);
  EXPECT_EQ(Quillon(run).exitCode, 0) << "a second run ends in the same state";

  // Damage the golden file: one object's hash changed, one object dropped, one invented.
  std::string changedPath, droppedPath;
  std::ofstream out(golden.File("s1", ".golden"), std::ios::trunc);
  for (const std::string& line : lines) {
    const bool object = line.size() > 17 && line[16] == ' ' && line.find("/") != std::string::npos;
    if (object && changedPath.empty()) {
      changedPath = line.substr(17);
      out << "0000000000000000 " << changedPath << "\n";
    } else if (object && droppedPath.empty()) {
      droppedPath = line.substr(17);
    } else if (line.starts_with("state ")) {
      out << "state 0000000000000000\n";  // as recorded from another state
    } else {
      out << line << "\n";
    }
  }
  out << "0123456789abcdef Nowhere/Ghost\n";
  out.close();
  const RunResult compared = Quillon(run);
  EXPECT_EQ(compared.exitCode, 1);
  EXPECT_NE(compared.output.find("level s1: the end state differs from " + golden.File("s1", ".golden")),
            std::string::npos)
      << compared.output;
  EXPECT_NE(compared.output.find("changed  " + changedPath + ": now on"), std::string::npos) << compared.output;
  EXPECT_NE(compared.output.find("new      " + droppedPath + ": "), std::string::npos) << compared.output;
  EXPECT_NE(compared.output.find("gone     Nowhere/Ghost"), std::string::npos) << compared.output;

  std::filesystem::remove(golden.File("Level0", ".golden"));
  const RunResult missing = Quillon(run);
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.output.find("no golden state " + golden.File("Level0", ".golden") +
                                "; record it with scripts/record-golden.sh"),
            std::string::npos)
      << missing.output;
}

std::string Shipped(const std::string& id) {
  std::ifstream in(fs::path(QUILLON_SOURCE_CONTENT_DIR) / "walkthroughs" / (id + ".json"));
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

TEST(AutoplayTest, FailuresNameTheLevelAndTheEvent) {
  struct Case {
    std::string target;
    std::vector<std::pair<std::string, std::string>> walkthroughs;  // id, text
    std::string options;
    std::string line;  // FILE stands for the path of the target's walkthrough
  };
  const Case cases[] = {
      {"s1", {{"Level0", R"([{"t": 0.2, "type": "tap", "object": "NoSuchButton"}])"}, {"s1", "[]"}}, "", "quillon: autoplay: Level0: " + std::string("LEVEL0") + ": /0/object: no object named \"NoSuchButton\" on screen (frame 12)"},
      {"s1",
       {{"Level0", Shipped("Level0")},
        {"s1", R"({"events": [{"frame": 5, "type": "key", "key": "A"},
                              {"t": 1.0, "type": "drag", "object": "BagItem_9999", "toObject": "Door"}]})"}},
       "",
       "quillon: autoplay: level s1: FILE: /events/1/object: no object named \"BagItem_9999\" on screen (frame 60)"},
      {"s1", {{"Level0", Shipped("Level0")}, {"s1", "[]"}}, " --timeout 1", "quillon: autoplay: level s1: no win within 1 s after the walkthrough ended"},
      // The candle dropped on the powder barrel instead of the lantern loses the level.
      {"s2",
       {{"Level0", Shipped("Level0")}, {"s1", Shipped("s1")}, {"s2", Replace(Shipped("s2"), "\"Lantern\"", "\"Barrel\"")}},
       "",
       "quillon: autoplay: level s2: the lose panel was shown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Walkthroughs folder;
    for (const auto& [id, text] : c.walkthroughs) folder.Write(id, text);
    const std::string line = Replace(Replace(c.line, "FILE", folder.File(c.target)), "LEVEL0", folder.File("Level0"));
    const RunResult run = Quillon("--headless --autoplay " + c.target + Content() + folder.Option() + c.options);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find(line), std::string::npos) << run.output;
  }
}

TEST(AutoplayTest, APassedRunGivesEachWalkthroughsGameTime) {
  // Level0's intro and s1's own short walkthrough: s1 is won a little after its last tap.
  const Walkthroughs folder;
  folder.Write("Level0", Shipped("Level0"));
  folder.Write("s1", Shipped("s1"));
  const RunResult run = Quillon("--headless --autoplay s1" + Content() + folder.Option());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const auto at = run.output.find("walkthrough game time: s1 ");
  ASSERT_NE(at, std::string::npos) << run.output;
  const double seconds = std::stod(run.output.substr(at + std::string("walkthrough game time: s1 ").size()));
  EXPECT_GT(seconds, 1.0);
  EXPECT_LT(seconds, 60.0);
}

}  // namespace

// Help walkthroughs: a malformed script is a bad request naming the file and the member; a
// check that does not hold, or a phase that leaves the level, fails with one line naming the
// phase and the check.
TEST(AutoplayTest, HelpWalkthroughFailuresNameThePhaseAndTheCheck) {
  const Walkthroughs folder;
  folder.Write("typo", R"({"level": "s1", "phases": [{"events": [], "chekcs": []}]})");
  folder.Write("restartFirst", R"({"level": "s1", "phases": [{"restart": true}]})");
  folder.Write("wrongSlider", R"({"level": "s1", "phases": [{"events": [
      {"t": 0.2, "type": "tap", "object": "GuideOkBtn"}, {"t": 0.5, "type": "tap", "object": "MenuBtn"}],
      "checks": [{"t": 1.5, "slider": "SoundSlider", "value": 0.3}]}]})");
  folder.Write("noLose", R"({"level": "s1", "phases": [{"lose": true, "events": [
      {"t": 0.2, "type": "tap", "object": "GuideOkBtn"}]}]})");
  struct Case {
    std::string name;
    int exitCode;
    std::string line;
  };
  const Case cases[] = {
      {"typo", 2, folder.File("typo") + ": /phases/0/chekcs: unknown member"},
      {"restartFirst", 2, ": /phases/0/restart: the first phase cannot restart the game"},
      {"wrongSlider", 1,
       "quillon: autoplay: level s1 (" + folder.File("wrongSlider") +
           ", phase 0): /phases/0/checks/0 at 1.500 s: \"SoundSlider\" stands at 0.600000, not 0.300000"},
      {"noLose", 1, "phase 0): the phase ended without the lose panel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult run = Quillon("--headless --help-walkthrough '" + folder.File(c.name) + "'" + Content());
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.output.find(c.line), std::string::npos) << run.output;
  }
}
