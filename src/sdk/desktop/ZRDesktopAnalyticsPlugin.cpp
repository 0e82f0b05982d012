/*
 * Records analytics calls as JSON objects, one per line, in a local file. Each report starts from
 * Line, which stamps the time and the call name, gains its own fields, and is dumped in compact
 * form and handed to write. Line breaks inside texts are escaped by the dump, so a report never
 * spreads over two lines.
 */
#include "sdk/desktop/ZRDesktopAnalyticsPlugin.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Time.h"

namespace Zarn {
namespace {

// The time is the engine's unscaled clock, not a calendar date. The json object sorts its keys, so
// the order of assignment does not show in the file.
nlohmann::json Line(const char* call) {
  nlohmann::json line;
  line["time"] = engine::Time::unscaledTimeAsDouble();
  line["call"] = call;
  return line;
}

}  // namespace

std::string ZRDesktopAnalyticsPlugin::FilePath() const {
  const std::string folder = m_folder.empty() ? engine::Application::persistentDataPath() : m_folder;
  return (std::filesystem::path(folder) / kFileName).string();
}

void ZRDesktopAnalyticsPlugin::write(const std::string& line) {
  // Opened for appending on every report, so earlier lines stay; binary mode keeps the line end a
  // single '\n' on every platform.
  std::ofstream out(FilePath(), std::ios::app | std::ios::binary);
  out << line << '\n';
  out.flush();
  // The flush above brings a write error to light before this test. The warning is given once,
  // though later reports still try to write.
  if (!out && !m_warned) {
    m_warned = true;
    engine::LogWarning("ZRDesktopAnalytics: cannot append to " + FilePath() + "; reports are dropped");
  }
}

void ZRDesktopAnalyticsPlugin::CustomEvent(const std::string& eventID, const QNAnalysisParams& parameters) {
  nlohmann::json line = Line("CustomEvent");
  line["event"] = eventID;
  if (parameters.empty()) {
    // An event without parameters is written as null, not as an empty object.
    line["parameters"] = nullptr;
  } else {
    nlohmann::json map = nlohmann::json::object();
    // Numbers stay JSON numbers and texts stay strings; a value holding neither becomes null, so
    // its key is still recorded.
    for (const auto& [key, value] : parameters) {
      if (const auto* text = std::get_if<std::string>(&value))
        map[key] = *text;
      else if (const auto* number = std::get_if<double>(&value))
        map[key] = *number;
      else
        map[key] = nullptr;
    }
    line["parameters"] = std::move(map);
  }
  // Replacement of invalid UTF-8 keeps a malformed text from losing the whole line.
  write(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void ZRDesktopAnalyticsPlugin::onBegin(const std::string& missionID) {
  nlohmann::json line = Line("onBegin");
  line["mission"] = missionID;
  write(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void ZRDesktopAnalyticsPlugin::onCompleted(const std::string& missionID) {
  nlohmann::json line = Line("onCompleted");
  line["mission"] = missionID;
  write(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void ZRDesktopAnalyticsPlugin::onFaild(const std::string& missionID, const std::string& failedCause) {
  nlohmann::json line = Line("onFaild");
  line["mission"] = missionID;
  line["cause"] = failedCause;
  write(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace Zarn
