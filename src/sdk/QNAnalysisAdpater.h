#pragma once
// QNAnalysisAdpater: the production analytics adapter; every report goes unchanged to the
// native SDK's analytics plugin. Installed by the SDK start-up once the analytics part of the
// SDK has its configuration; a report made while the plugin is missing is dropped.
#include "sdk/IAnalysisAdapter.h"

namespace Zarn {

class QNAnalysisAdpater : public IAnalysisAdapter {
public:
  void CustomEvent(const std::string& eventID, const QNAnalysisParams& parameters) override;
  void onBegin(const std::string& missionID) override;
  void onCompleted(const std::string& missionID) override;
  void onFaild(const std::string& missionID, const std::string& cause) override;
};

}  // namespace Zarn
