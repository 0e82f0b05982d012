#pragma once
// IAnalysisAdapter: what stands behind the analytics facade QNAnalysis. A mission is something
// the player begins and then completes or fails; custom events carry named values.
#include <map>
#include <string>
#include <variant>

namespace Zarn {

// One custom-event value: absent, a number or a text. Ordered by key so that an adapter hands
// the parameters on in a stable order.
using QNAnalysisValue = std::variant<std::monostate, double, std::string>;
using QNAnalysisParams = std::map<std::string, QNAnalysisValue>;

class IAnalysisAdapter {
public:
  virtual ~IAnalysisAdapter() = default;

  virtual void CustomEvent(const std::string& eventID, const QNAnalysisParams& parameters) = 0;
  virtual void onBegin(const std::string& missionID) = 0;
  virtual void onCompleted(const std::string& missionID) = 0;
  virtual void onFaild(const std::string& missionID, const std::string& cause) = 0;
};

}  // namespace Zarn
