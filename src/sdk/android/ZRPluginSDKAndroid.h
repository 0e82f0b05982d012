#pragma once
// The Android implementation of the SDK bridge: every call goes to the maker's Java SDK, class
// "com.zarn.zrpluginsdk.ZRPluginSDK" (static methods) and the objects its initialisations
// answer (instance methods). Ad callbacks arrive through the Java class
// "com.quillon.zrpluginsdk.ZRADSListenerProxy", which implements
// "com.zarn.zrpluginsdk.ZRADSListener" with natives registered here.
//
// Calls run on the frame loop's thread; a Java exception comes back as ZRJavaException from the
// calling operation. The Java references live in process-wide fields, so a second
// initialisation replaces them for every instance. The JNI code is in the .cpp files only.
#include <memory>
#include <string>

#include "sdk/bridge/ZRSystem.h"

namespace Zarn::ZRPluginSDK::Android {

struct Utils {
  static constexpr const char* ZRPluginSDKClassName = "com.zarn.zrpluginsdk.ZRPluginSDK";
  static constexpr const char* ZRADSListenerClassName = "com.zarn.zrpluginsdk.ZRADSListener";
  // Ours: the proxy class that implements the listener interface.
  static constexpr const char* ZRADSListenerProxyClassName = "com.quillon.zrpluginsdk.ZRADSListenerProxy";
};

class ZRPluginSDKAndroid : public ZRSystem {
public:
  // Binds the SDK class and the proxy class (and registers the proxy's natives); throws
  // ZRJavaException when either is missing.
  ZRPluginSDKAndroid();

  void InitADS(const std::string& adsCfg, float scaleFactor) override;
  void InitAnalysis(const std::string& analysisCfg) override;
  void InitOtherSDK(const std::string& otherSDKCfg) override;
  void ExiteGame() override;
  std::string ChannelName() override;
  // SetAppPauseOnBackground is the base's: nothing is sent to Java.

  std::shared_ptr<ZRADSPlugin> ADSPlugin() override;
  std::shared_ptr<ZRAnalysisPlugin> AnalysisPlugin() override;
  std::shared_ptr<ZROtherSDKPlugin> OtherSDKPlugin() override;

  // Forgets every Java reference (tests; the process end does it on a phone).
  static void Reset();
};

// Each plugin reaches the Java object its initialisation answered; without one every call does
// nothing and every answer is false.
class ZRADSPluginAndroid : public ZRADSPlugin {
public:
  void Create(const std::string& name) override;
  void LoadAds(const std::string& name) override;
  void ShowAds(const std::string& name) override;
  void HideAds(const std::string& name) override;
  bool AdsIsReady(const std::string& name) override;
  void ForceUpdatePosition(const std::string& name, int x, int y) override;
  void Destory(const std::string& name) override;
  bool IsPermission(const std::string& name) override;
};

class ZRAnalysisPluginAndroid : public ZRAnalysisPlugin {
public:
  // Empty parameters go as null; otherwise a java.util.HashMap of String to String (texts)
  // or java.lang.Double (numbers, made from their decimal text).
  void CustomEvent(const std::string& eventID, const QNAnalysisParams& parameters) override;
  void onBegin(const std::string& missionID) override;
  void onCompleted(const std::string& missionID) override;
  void onFaild(const std::string& missionID, const std::string& failedCause) override;
};

class ZROtherSDKPluginAndroid : public ZROtherSDKPlugin {
public:
  void CustomMethod(const std::string& sdkName, const std::string& methodName) override;
};

}  // namespace Zarn::ZRPluginSDK::Android
