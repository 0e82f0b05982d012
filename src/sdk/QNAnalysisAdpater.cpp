/*
 * Hands each analytics report to the plugin that ZRPluginSDKMgr offers at that moment. Nothing is
 * cached here, so reports get through as soon as a plugin appears, without installing this adapter
 * again.
 */
#include "sdk/QNAnalysisAdpater.h"

#include "sdk/bridge/ZRPluginSDKMgr.h"

namespace Zarn {

using ZRPluginSDK::ZRPluginSDKMgr;

namespace {

template <typename Call>
void ToPlugin(Call&& call) {
  // The system is tested first, so that the plugin is not asked for while no system is installed.
  if (!ZRPluginSDKMgr::System()) return;
  if (auto plugin = ZRPluginSDKMgr::AnalysisPlugin()) call(*plugin);
}

}  // namespace

void QNAnalysisAdpater::CustomEvent(const std::string& eventID, const QNAnalysisParams& parameters) {
  ToPlugin([&](ZRPluginSDK::ZRAnalysisPlugin& p) { p.CustomEvent(eventID, parameters); });
}

void QNAnalysisAdpater::onBegin(const std::string& missionID) {
  ToPlugin([&](ZRPluginSDK::ZRAnalysisPlugin& p) { p.onBegin(missionID); });
}

void QNAnalysisAdpater::onCompleted(const std::string& missionID) {
  ToPlugin([&](ZRPluginSDK::ZRAnalysisPlugin& p) { p.onCompleted(missionID); });
}

void QNAnalysisAdpater::onFaild(const std::string& missionID, const std::string& cause) {
  ToPlugin([&](ZRPluginSDK::ZRAnalysisPlugin& p) { p.onFaild(missionID, cause); });
}

}  // namespace Zarn
