#pragma once
// ZRPluginSDKMgr: the game's one entry to the native SDK of the platform it runs on.
//
// The launch installs the platform's ZRSystem first thing; every other call goes to that
// system and fails (ZRNullReferenceException) while none is installed. The ad listener is
// the ad manager; it is read by the bridge from whichever thread a callback arrives on, so it
// is kept atomically. Everything else runs on the frame loop's thread.
#include <atomic>
#include <memory>
#include <string>

#include "sdk/bridge/IZRADSListener.h"
#include "sdk/bridge/ZRSystem.h"

namespace Zarn::ZRPluginSDK {

class ZRPluginSDKMgr {
public:
  ZRPluginSDKMgr() = delete;

  static constexpr const char* kSystemIsNull = "System is Null";

  // Throws ZRNullReferenceException("System is Null") for a null system.
  static void Init(std::shared_ptr<ZRSystem> system);
  static ZRSystem* System() { return m_System.get(); }

  static void InitADS(const std::string& adsCfg, float scaleFactor);
  static void InitAnalysis(const std::string& analysisCfg);
  static void InitOtherSDK(const std::string& otherSDKCfg);
  static void ExiteGame();
  static void SetAppPauseOnBackground(bool pause);
  static std::string ChannelName();

  static IZRADSListener* ADSListener() { return m_ADSListener.load(std::memory_order_acquire); }
  static void SetADSListener(IZRADSListener* listener) { m_ADSListener.store(listener, std::memory_order_release); }

  // The system's plugins, asked of the system each time; null before their initialisation.
  static std::shared_ptr<ZRADSPlugin> ADSPlugin();
  static std::shared_ptr<ZRAnalysisPlugin> AnalysisPlugin();
  static std::shared_ptr<ZROtherSDKPlugin> OtherSDKPlugin();

  // No system and no listener, as in a fresh run (tests).
  static void Reset();

private:
  static ZRSystem& system();

  static inline std::shared_ptr<ZRSystem> m_System;
  static inline std::atomic<IZRADSListener*> m_ADSListener{nullptr};
};

}  // namespace Zarn::ZRPluginSDK
