#pragma once
// QNAnalysis: the game's analytics reports. Each call is forwarded to the installed
// IAnalysisAdapter; without one the report is dropped. Main thread only.
#include <memory>
#include <string>

#include "sdk/IAnalysisAdapter.h"

namespace Zarn {

class QNAnalysis {
public:
  QNAnalysis() = delete;

  // Installs `adapter`, replacing any earlier one; null uninstalls.
  static void Init(std::shared_ptr<IAnalysisAdapter> adapter);
  static IAnalysisAdapter* Adapter() { return m_AnalysisAdapter.get(); }

  static void CustomEvent(const std::string& eventID, const QNAnalysisParams& parameters = {});
  static void onBegin(const std::string& missionID);
  static void onCompleted(const std::string& missionID);
  static void onFaild(const std::string& missionID, const std::string& cause);

  // No adapter, as in a fresh run. For test fixtures.
  static void Reset() { m_AnalysisAdapter.reset(); }

private:
  static inline std::shared_ptr<IAnalysisAdapter> m_AnalysisAdapter;
};

}  // namespace Zarn
