#include "sdk/QNAnalysis.h"

#include <utility>

#include "engine/core/ResetRegistry.h"

namespace Zarn {

// Process-wide state: ResetProcessState brings it back (ResetRegistry.h).
[[maybe_unused]] const bool kAnalysisReset =
    engine::RegisterReset("Zarn::QNAnalysis", engine::ResetStage::Adapters, &QNAnalysis::Reset);

namespace {

// Holds the adapter for the length of the call, so that reinstalling from inside a report
// does not destroy the adapter that is running.
template <typename Call>
void Forward(const std::shared_ptr<IAnalysisAdapter>& installed, Call&& call) {
  std::shared_ptr<IAnalysisAdapter> adapter = installed;
  if (adapter) std::forward<Call>(call)(*adapter);
}

}  // namespace

void QNAnalysis::Init(std::shared_ptr<IAnalysisAdapter> adapter) {
  m_AnalysisAdapter = std::move(adapter);
}

void QNAnalysis::CustomEvent(const std::string& eventID, const QNAnalysisParams& parameters) {
  Forward(m_AnalysisAdapter, [&](IAnalysisAdapter& a) { a.CustomEvent(eventID, parameters); });
}

void QNAnalysis::onBegin(const std::string& missionID) {
  Forward(m_AnalysisAdapter, [&](IAnalysisAdapter& a) { a.onBegin(missionID); });
}

void QNAnalysis::onCompleted(const std::string& missionID) {
  Forward(m_AnalysisAdapter, [&](IAnalysisAdapter& a) { a.onCompleted(missionID); });
}

void QNAnalysis::onFaild(const std::string& missionID, const std::string& cause) {
  Forward(m_AnalysisAdapter, [&](IAnalysisAdapter& a) { a.onFaild(missionID, cause); });
}

}  // namespace Zarn
