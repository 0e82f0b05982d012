/*
 * Passes the game's SDK calls on to the one installed ZRSystem. The forwarding methods fetch it
 * through system(), which throws while there is none, so Init must come first. Reset is registered
 * during static initialisation, so a process reset clears both the system and the listener.
 */
#include "sdk/bridge/ZRPluginSDKMgr.h"

#include <utility>

#include "engine/core/ResetRegistry.h"
#include "frame/ZRLaunchApp.h"

namespace Zarn::ZRPluginSDK {

// Process-wide state: ResetProcessState brings it back (ResetRegistry.h).
[[maybe_unused]] const bool kPluginSDKMgrReset =
    engine::RegisterReset("Zarn::ZRPluginSDKMgr", engine::ResetStage::Adapters, &ZRPluginSDKMgr::Reset);

void ZRPluginSDKMgr::Init(std::shared_ptr<ZRSystem> system) {
  // Tested before the assignment, so a refused null leaves the installed system in place.
  if (!system) throw ZRNullReferenceException(kSystemIsNull);
  m_System = std::move(system);
}

// The reference is borrowed: it holds only until the next Init or Reset.
ZRSystem& ZRPluginSDKMgr::system() {
  if (!m_System) throw ZRNullReferenceException("ZRPluginSDKMgr: no system installed (Init first)");
  return *m_System;
}

void ZRPluginSDKMgr::InitADS(const std::string& adsCfg, float scaleFactor) { system().InitADS(adsCfg, scaleFactor); }
void ZRPluginSDKMgr::InitAnalysis(const std::string& analysisCfg) { system().InitAnalysis(analysisCfg); }
void ZRPluginSDKMgr::InitOtherSDK(const std::string& otherSDKCfg) { system().InitOtherSDK(otherSDKCfg); }
void ZRPluginSDKMgr::ExiteGame() { system().ExiteGame(); }
void ZRPluginSDKMgr::SetAppPauseOnBackground(bool pause) { system().SetAppPauseOnBackground(pause); }
std::string ZRPluginSDKMgr::ChannelName() { return system().ChannelName(); }

std::shared_ptr<ZRADSPlugin> ZRPluginSDKMgr::ADSPlugin() { return system().ADSPlugin(); }
std::shared_ptr<ZRAnalysisPlugin> ZRPluginSDKMgr::AnalysisPlugin() { return system().AnalysisPlugin(); }
std::shared_ptr<ZROtherSDKPlugin> ZRPluginSDKMgr::OtherSDKPlugin() { return system().OtherSDKPlugin(); }

void ZRPluginSDKMgr::Reset() {
  // Lets go of this class's share; the system is destroyed here if nobody else holds it.
  m_System.reset();
  m_ADSListener.store(nullptr);
}

}  // namespace Zarn::ZRPluginSDK
