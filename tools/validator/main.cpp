// quillon-validate: checks a content root and prints one line per finding.
//
// --known FILE names findings that are expected for now (one finding's line per line, '#'
// starts a comment): content still being written, such as level scenes the level table
// already lists. They are printed but do not fail the run; a known line that no longer
// occurs is pointed out so that the list shrinks.
// Exit status: 0 when nothing unexpected was found, 1 otherwise, 2 on a bad command line.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <CLI/CLI.hpp>

#include "tools/validator/ContentValidator.h"

int main(int argc, char** argv) {
  CLI::App cli{"Checks Quillon content: scenes, templates, clips, state machines and tables"};
  std::string root, knownFile;
  cli.add_option("--content", root, "Content root to check")->required();
  cli.add_option("--known", knownFile, "Findings expected for now, one per line");
  CLI11_PARSE(cli, argc, argv);
  if (!std::filesystem::is_directory(root)) {
    std::fprintf(stderr, "quillon-validate: content root '%s' is not a folder\n", root.c_str());
    return 2;
  }
  std::set<std::string> known;
  if (!knownFile.empty()) {
    std::ifstream in(knownFile);
    if (!in) {
      std::fprintf(stderr, "quillon-validate: cannot read '%s'\n", knownFile.c_str());
      return 2;
    }
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line[0] != '#') known.insert(line);
  }

  validator::ContentValidator checker(root);
  std::size_t unexpected = 0;
  std::set<std::string> seen;
  for (const validator::Finding& f : checker.Run()) {
    const std::string line = f.ToString();
    seen.insert(line);
    if (known.count(line)) {
      std::printf("known: %s\n", line.c_str());
    } else {
      std::printf("%s\n", line.c_str());
      ++unexpected;
    }
  }
  for (const std::string& line : known)
    if (!seen.count(line)) std::printf("no longer found (drop it from the known list): %s\n", line.c_str());
  if (unexpected > 0) {
    std::fprintf(stderr, "quillon-validate: %zu finding(s) in %s\n", unexpected, root.c_str());
    return 1;
  }
  std::printf("quillon-validate: %s passes\n", root.c_str());
  return 0;
}
