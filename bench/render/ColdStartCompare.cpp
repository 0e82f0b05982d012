// render_coldstart_compare [runs] [other render_coldstart...]: start-up of the game beside the bare SDL
// peer, measured from outside. Starts render_coldstart 1 and render_coldstart_peer one after
// the other, `runs` times each (default 21), interleaved so that a change in the machine's load
// hits both alike. Each run is timed from just before the process is spawned to the monotonic
// clock the program prints right after its first SDL_RenderPresent, so dynamic linking,
// library constructors and everything main does count. Prints both medians and their ratio.
//
//   SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy taskset -c 11 build/bin/render_coldstart_compare 21
//   DISPLAY=:81 SDL_AUDIODRIVER=dummy taskset -c 11 build/bin/render_coldstart_compare 21
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

long long NowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Milliseconds from spawning `program` to the time it printed; negative when it failed.
double TimeOne(const std::string& program, const std::vector<std::string>& args) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const long long start = NowNs();
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
  close(out[0]);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  const auto at = text.find("presented_at_ns ");
  if (at == std::string::npos) return -1;
  return double(std::atoll(text.c_str() + at + 16) - start) / 1e6;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
  const std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  // Further arguments name other builds of render_coldstart (an older one, to compare builds in
  // the same run); each is timed in the same rounds and set against the same peer.
  std::vector<std::string> programs{(dir / "render_coldstart_peer").string(), (dir / "render_coldstart").string()};
  for (int i = 2; i < argc; ++i) programs.emplace_back(argv[i]);
  std::vector<std::vector<double>> ms(programs.size());
  for (int i = 0; i < runs; ++i) {
    // Rotate which one goes first, so none always inherits another's warm caches.
    for (std::size_t k = 0; k < programs.size(); ++k) {
      const std::size_t p = (std::size_t(i) + k) % programs.size();
      const double t = p == 0 ? TimeOne(programs[p], {}) : TimeOne(programs[p], {"1"});
      if (t < 0) {
        std::fprintf(stderr, "render_coldstart_compare: %s failed or printed no time\n", programs[p].c_str());
        return 1;
      }
      ms[p].push_back(t);
    }
  }
  const double peer = Median(ms[0]);
  std::printf("first presented frame, median of %d runs: bare SDL %.2f ms\n", runs, peer);
  for (std::size_t p = 1; p < programs.size(); ++p)
    std::printf("  %s: %.2f ms, ratio %.3f\n", programs[p].c_str(), Median(ms[p]), Median(ms[p]) / peer);
  return 0;
}
