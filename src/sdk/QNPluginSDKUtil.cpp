/*
 * Brings up the SDK system, then the other channels, analytics and, after a delay, ads, in the
 * order set by Init. The key is stored first because the later steps decrypt their texts with it
 * through LoadConfig, and the system is installed before any text is handed on. A text that cannot
 * be had ends only its own step. The key, the factory, the debug choice and the back-key handle
 * are static and last until Reset.
 */
#include "sdk/QNPluginSDKUtil.h"

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "frame/ZRDirector.h"
#include "sdk/AdsDebug.h"
#include "sdk/QNADSManager.h"
#include "sdk/QNAnalysis.h"
#include "sdk/QNAnalysisAdpater.h"
#include "sdk/ZRAdsToQNAdsAdpater.h"
#include "sdk/bridge/ZRPluginSDKMgr.h"
#include "sdk/bridge/ZRQuietSystem.h"
#if defined(__ANDROID__)
#include "sdk/android/ZRPluginSDKAndroid.h"
#endif

namespace Zarn {

// Process-wide state: ResetProcessState brings it back (ResetRegistry.h).
[[maybe_unused]] const bool kPluginSDKUtilReset =
    engine::RegisterReset("Zarn::QNPluginSDKUtil", engine::ResetStage::Adapters, &QNPluginSDKUtil::Reset);

using ZRPluginSDK::ZRPluginSDKMgr;

namespace {

// The device's own SDK on Android (the Android build links qn_sdk_android); elsewhere nothing.
std::shared_ptr<ZRPluginSDK::ZRSystem> PlatformSystem() {
#if defined(__ANDROID__)
  return std::make_shared<ZRPluginSDK::Android::ZRPluginSDKAndroid>();
#else
  return std::make_shared<ZRPluginSDK::ZRQuietSystem>();
#endif
}

}  // namespace

void QNPluginSDKUtil::Init(const std::string& key) {
  m_Key.assign(key.begin(), key.end());
  ZRPluginSDKMgr::Init(s_factory ? s_factory() : PlatformSystem());
  _initOtherSDKCfg();
  _initAnalytics();
  // Without a director no routine is started, and the ad step is then not run from here.
  if (ZRDirector* director = ZRDirector::TrySP()) director->StartRoutine(delayInitADS(), "delayInitADS");
}

std::optional<std::string> QNPluginSDKUtil::LoadConfig(const char* name) {
  auto asset = engine::Resources::Load<engine::TextAsset>(name);
  if (!asset) return std::nullopt;
  std::optional<std::string> text = ZREncrypt::DecryptToString(ZRUtf8Bytes(asset->text()), m_Key);
  // Neither the key nor any part of the text goes into the log: only which resource failed.
  if (!text) engine::LogError(std::string("QNPluginSDKUtil: ") + name + " does not decrypt with the application key");
  return text;
}

void QNPluginSDKUtil::_initOtherSDKCfg() {
  std::optional<std::string> cfg = LoadConfig(kOtherSDKCfg);
  if (!cfg) return;
  ZRPluginSDKMgr::InitOtherSDK(*cfg);
  // A repeated Init replaces the earlier binding; otherwise one back press would call ExiteGame
  // twice.
  if (s_escapeHandle) ZRDirector::EscapeButtonMethod.Remove(s_escapeHandle);
  s_escapeHandle = ZRDirector::EscapeButtonMethod.Add([] {
    if (ZRPluginSDKMgr::System()) ZRPluginSDKMgr::ExiteGame();
  });
}

void QNPluginSDKUtil::_initAnalytics() {
  std::optional<std::string> cfg = LoadConfig(kAnalyticsCfg);
  if (!cfg) return;
  ZRPluginSDKMgr::InitAnalysis(*cfg);
  // Reached only with a decrypted text; without one, QNAnalysis keeps the adapter it had, if any.
  QNAnalysis::Init(std::make_shared<QNAnalysisAdpater>());
}

engine::Routine QNPluginSDKUtil::delayInitADS() {
  co_await engine::WaitSeconds{kAdsDelay};
  _initADS();
}

void QNPluginSDKUtil::_initADS() {
  // An adapter installed by someone else in the meantime (a test, a tool) is kept: start-up
  // only fills the place that is still empty.
  if (QNADSManager::Adapter()) {
    engine::LogInfo("QNPluginSDKUtil: an ad adapter is installed already; keeping it");
    return;
  }
  // Decided before LoadConfig, so the debug adapter needs neither the key nor the ad text.
  if (s_adsDebug) {
    QNADSManager::Init(std::make_shared<AdsDebug>());
    return;
  }
  std::optional<std::string> cfg = LoadConfig(kADSCfg);
  if (!cfg) return;
  auto adapter = std::make_shared<ZRAdsToQNAdsAdpater>();
  const ZRDirector* director = ZRDirector::TrySP();
  // A missing director or a scale of zero or less counts as 1, which keeps the division below
  // defined. A scale of 2 hands 0.5 to the adapter.
  const float uiScale = director && director->UIScale() > 0.f ? director->UIScale() : 1.f;
  adapter->Init(*cfg, 1.f / uiScale, engine::Application::platform() != engine::RuntimePlatform::Android);
  // Installed only after its own Init, so callers of the facade do not reach an adapter without
  // its configuration.
  QNADSManager::Init(adapter);
}

void QNPluginSDKUtil::Reset() {
  m_Key.clear();
  s_factory = nullptr;
  s_adsDebug = false;
  if (s_escapeHandle) ZRDirector::EscapeButtonMethod.Remove(s_escapeHandle);
  s_escapeHandle = 0;
}

}  // namespace Zarn
