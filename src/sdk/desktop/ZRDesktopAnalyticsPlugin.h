#pragma once
// ZRDesktopAnalyticsPlugin: the desktop's analytics. Each report is appended as one JSON line
// to "analytics.log" in the data folder, so a tester can see what a phone would have reported:
//   {"time":12.5,"call":"onBegin","mission":"关卡s1"}
//   {"time":40.0,"call":"onFaild","mission":"观看视频","cause":"未看完视频"}
//   {"time":41.0,"call":"CustomEvent","event":"shop","parameters":{"gold":5.0}}
// "time" is the game's unscaled clock, so a headless run writes the same file every time.
// A line that cannot be written is logged once and the report is dropped.
#include <string>

#include "sdk/bridge/ZRPlugins.h"

namespace Zarn {

class ZRDesktopAnalyticsPlugin : public ZRPluginSDK::ZRAnalysisPlugin {
public:
  static constexpr const char* kFileName = "analytics.log";

  // `folder` empty: the data folder at the time of each report.
  explicit ZRDesktopAnalyticsPlugin(std::string folder = {}) : m_folder(std::move(folder)) {}

  void CustomEvent(const std::string& eventID, const QNAnalysisParams& parameters) override;
  void onBegin(const std::string& missionID) override;
  void onCompleted(const std::string& missionID) override;
  void onFaild(const std::string& missionID, const std::string& failedCause) override;

  std::string FilePath() const;

private:
  void write(const std::string& line);

  std::string m_folder;
  bool m_warned = false;
};

}  // namespace Zarn
