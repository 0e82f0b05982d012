/*
 * Passes each message to the installed sink, or to stderr when there is none, under one mutex that
 * also guards swapping the sink; LogCapture works by such a swap.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex g_logMutex;
LogSink g_sink;

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void Log(LogLevel level, std::string_view message) {
  // Held while the sink runs, so a sink must not call Log or SetLogSink: the mutex is not
  // recursive.
  std::lock_guard lock(g_logMutex);
  if (g_sink) {
    g_sink(level, message);
    return;
  }
  // The view may lack a terminating null, so its length bounds the print.
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
               message.data());
}

LogSink SetLogSink(LogSink sink) {
  std::lock_guard lock(g_logMutex);
  LogSink previous = std::move(g_sink);
  g_sink = std::move(sink);
  return previous;
}

LogCapture::LogCapture() {
  m_previous = SetLogSink([this](LogLevel, std::string_view m) { m_lines.emplace_back(m); });
}

// Nested captures must end in reverse order, or a sink pointing at a dead capture is reinstalled.
LogCapture::~LogCapture() { SetLogSink(std::move(m_previous)); }

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& line : m_lines)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine
