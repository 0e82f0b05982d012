#pragma once
// The one error type for bad content: malformed JSON, a value of the wrong type, an unknown
// component type, a dangling reference. Its text always names the file (relative to the
// content root) and the JSON path of the offending value:
//   "Scenes/Welcome.scene.json: /objects/3/components/0/scale: expected number"
// Loaders throw it internally and turn it into a failed load at their public edge; content
// errors never crash the process.
#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
public:
  ContentError(const std::string& file, const std::string& jsonPath, const std::string& what)
      : std::runtime_error(Format(file, jsonPath, what)), m_file(file), m_path(jsonPath) {}

  const std::string& file() const { return m_file; }
  const std::string& jsonPath() const { return m_path; }

  static std::string Format(const std::string& file, const std::string& path, const std::string& what) {
    std::string s = file;
    if (!path.empty()) s += ": " + path;
    return s + ": " + what;
  }

private:
  std::string m_file;
  std::string m_path;
};

}  // namespace engine
