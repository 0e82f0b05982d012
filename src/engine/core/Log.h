#pragma once
// The engine log: plain lines at three levels. The game has no log file of its own; lines go
// to stderr (or to a sink a test installs).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info,
                      Warning,
                      Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view m) { Log(LogLevel::Info, m); }
inline void LogWarning(std::string_view m) { Log(LogLevel::Warning, m); }
inline void LogError(std::string_view m) { Log(LogLevel::Error, m); }

// Replaces the sink (an empty sink restores stderr) and returns the previous one.
LogSink SetLogSink(LogSink sink);

// Collects every line logged while it lives; for tests. Restores the previous sink after.
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return m_lines; }
  bool Contains(std::string_view fragment) const;
  void Clear() { m_lines.clear(); }

private:
  std::vector<std::string> m_lines;
  LogSink m_previous;
};

}  // namespace engine
