// The screen tours' runner fails when the screen is not what the tour says, so a passing tour
// means something: a wrong scene, a shown object said to be hidden, a missing object, a save
// that lacks an achievement and a trigger that never comes each fail with a line naming the
// step; a malformed tour is a bad request.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

namespace tfs = std::filesystem;

struct TourRun {
  int exitCode = -1;
  std::string output;
};

TourRun Tour(const std::string& json) {
  const tfs::path file = tfs::temp_directory_path() / ("quillon-tour-test-" + std::to_string(::getpid()) + ".json");
  std::ofstream(file) << json;
  std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '";
  command.append(QUILLON_BINARY).append("' --headless --tour '").append(file.string());
  command.append("' --content '").append(QUILLON_CONTENT_DIR).append("' 2>&1");
  TourRun result;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  tfs::remove(file);
  return result;
}

TEST(TourTest, EachFailedCheckNamesItsStepAndWhatWasFound) {
  struct Case {
    const char* steps;
    const char* line;
  } cases[] = {
      {R"({"scene": "Level0", "expect": {"scene": "Welcome"}})", "step 0: the active scene is \"Level0\", not \"Welcome\""},
      {R"({"scene": "Level0", "expect": {"inactive": ["IntroBox"]}})", "step 0: the object \"IntroBox\" is shown"},
      {R"({"scene": "Level0", "expect": {"active": ["NoSuchThing"]}})", "step 0: no object \"NoSuchThing\""},
      {R"({"scene": "Level0", "expect": {"save": {"Achievements": [118001]}}})", "step 0: the save's Achievements lack 118001"},
      {R"({"scene": "Level0"}, {"event": "KDAchievement", "timeout": 1})", "step 1: \"KDAchievement\" was not sent"},
      {R"({"scene": "Level0", "events": [{"frame": 1, "type": "tap", "object": "NoSuchButton"}]})", "NoSuchButton"},
  };
  for (const Case& c : cases) {
    const TourRun r = Tour(std::string(R"({"steps": [)") + c.steps + "]}");
    EXPECT_EQ(r.exitCode, 1) << c.steps << "\n"
                             << r.output;
    EXPECT_NE(r.output.find(c.line), std::string::npos) << c.steps << "\n"
                                                        << r.output;
  }
}

TEST(TourTest, AMalformedTourIsABadRequest) {
  const TourRun r = Tour(R"({"steps": [{"scene": "Level0", "sceen": "typo"}]})");
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("/steps/0/sceen: unknown member"), std::string::npos) << r.output;
}

TEST(TourTest, ATourWhoseChecksHoldPasses) {
  const TourRun r = Tour(R"({"steps": [{"scene": "Level0", "expect": {"active": ["IntroBox"], "save": {"IsFirst": false}}}]})");
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

}  // namespace
