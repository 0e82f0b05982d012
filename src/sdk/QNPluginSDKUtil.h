#pragma once
// QNPluginSDKUtil: the start-up of ads, analytics and channels, called by the launch with the
// application key.
//
// It installs the platform's SDK system, decrypts the shipped SDK configuration texts
// ("ZROtherSDKCfg", "ZRAnalyticsCfg", "ZRADSCfg", each XXTEA-encrypted with the key) and hands
// them to the native SDK, binds the back key to the SDK's exit, installs the analytics adapter,
// and a tenth of a second later the production ad adapter. Each text is optional: a missing
// one skips its step. The key and the decrypted texts are never logged.
//
// The system comes from the installed factory (the desktop runner installs its simulated one);
// without one it is the platform's own (Android) or a quiet system that starts nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/ZREncrypt.h"
#include "engine/core/Routine.h"
#include "sdk/bridge/ZRSystem.h"

namespace Zarn {

class QNPluginSDKUtil {
public:
  QNPluginSDKUtil() = delete;

  static constexpr const char* kOtherSDKCfg = "ZROtherSDKCfg";
  static constexpr const char* kAnalyticsCfg = "ZRAnalyticsCfg";
  static constexpr const char* kADSCfg = "ZRADSCfg";
  static constexpr float kAdsDelay = 0.1f;

  using SystemFactory = std::function<std::shared_ptr<ZRPluginSDK::ZRSystem>()>;

  static void Init(const std::string& key);

  // The runner's choices, made before the launch runs.
  static void SetSystemFactory(SystemFactory factory) { s_factory = std::move(factory); }
  // The debug adapter instead of the production one (everything granted at once).
  static void SetAdsDebug(bool on) { s_adsDebug = on; }

  // The text resource `name` decrypted with the key; none when it is missing or does not
  // decrypt (the second is logged, naming the resource only).
  static std::optional<std::string> LoadConfig(const char* name);
  // The ad start-up that Init runs after kAdsDelay seconds; tests call it directly.
  static void _initADS();

  // Back to a fresh run (tests): no key, no factory, no debug, the back-key binding removed.
  static void Reset();

private:
  static void _initOtherSDKCfg();
  static void _initAnalytics();
  static engine::Routine delayInitADS();

  static inline ZRBytes m_Key;
  static inline SystemFactory s_factory;
  static inline bool s_adsDebug = false;
  static inline std::uint64_t s_escapeHandle = 0;
};

}  // namespace Zarn
