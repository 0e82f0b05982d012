/*
 * Records what the SDK layer is asked to do. FakeSystem makes one FakeLog and hands it by shared
 * pointer to the ads and analysis plugins it creates, so calls on the system and on those plugins
 * land in one list in the order they happened. Each Init call creates its plugin; until then the
 * matching getter returns null. A test sets the channel, permission and readiness through public
 * fields and reads the calls back, whole or by prefix. RecordingAnalysis works apart from this and
 * keeps its own list.
 */
#pragma once
// A platform SDK system for tests: its plugins write each call, with its arguments, as one line
// into a shared log and answer permission and readiness per ad id as the test sets them.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/bridge/ZRSystem.h"

namespace sdktest {

struct FakeLog {
  std::vector<std::string> calls;
  std::map<std::string, bool> permission;  // per id; absent: true
  std::map<std::string, bool> ready;       // per id; absent: true
  // Lines that start with `prefix`, in order.
  std::vector<std::string> With(const std::string& prefix) const {
    std::vector<std::string> out;
    // rfind from position 0 can match at the start alone, so this is a prefix test: "ShowAds"
    // finds "ShowAds banner", and an empty prefix finds every line.
    for (const auto& c : calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
};

class FakeAdsPlugin : public Zarn::ZRPluginSDK::ZRADSPlugin {
public:
  explicit FakeAdsPlugin(std::shared_ptr<FakeLog> log) : m_log(std::move(log)) {}
  void Create(const std::string& n) override { m_log->calls.push_back("Create " + n); }
  void LoadAds(const std::string& n) override { m_log->calls.push_back("LoadAds " + n); }
  void ShowAds(const std::string& n) override { m_log->calls.push_back("ShowAds " + n); }
  void HideAds(const std::string& n) override { m_log->calls.push_back("HideAds " + n); }
  bool AdsIsReady(const std::string& n) override {
    m_log->calls.push_back("AdsIsReady " + n);
    // find leaves the map as it is; operator[] would insert false for an absent id and so overturn
    // the default of true.
    auto it = m_log->ready.find(n);
    return it == m_log->ready.end() || it->second;
  }
  void ForceUpdatePosition(const std::string& n, int x, int y) override {
    m_log->calls.push_back("ForceUpdatePosition " + n + " " + std::to_string(x) + "," + std::to_string(y));
  }
  void Destory(const std::string& n) override { m_log->calls.push_back("Destory " + n); }
  bool IsPermission(const std::string& n) override {
    m_log->calls.push_back("IsPermission " + n);
    // Looked up apart from readiness, so an id can be permitted and yet not ready.
    auto it = m_log->permission.find(n);
    return it == m_log->permission.end() || it->second;
  }

private:
  std::shared_ptr<FakeLog> m_log;
};

class FakeAnalysisPlugin : public Zarn::ZRPluginSDK::ZRAnalysisPlugin {
public:
  explicit FakeAnalysisPlugin(std::shared_ptr<FakeLog> log) : m_log(std::move(log)) {}
  void CustomEvent(const std::string& id, const Zarn::QNAnalysisParams& p) override {
    // Logs how many parameters came, not their names or values: "tap" with two of them gives
    // "CustomEvent tap 2".
    m_log->calls.push_back("CustomEvent " + id + " " + std::to_string(p.size()));
  }
  void onBegin(const std::string& m) override { m_log->calls.push_back("onBegin " + m); }
  void onCompleted(const std::string& m) override { m_log->calls.push_back("onCompleted " + m); }
  void onFaild(const std::string& m, const std::string& c) override {
    m_log->calls.push_back("onFaild " + m + " " + c);
  }

private:
  std::shared_ptr<FakeLog> m_log;
};

class FakeSystem : public Zarn::ZRPluginSDK::ZRSystem {
public:
  // The plugins hold this same object and read its maps at each call, so a test may change an
  // answer after they are created.
  std::shared_ptr<FakeLog> log = std::make_shared<FakeLog>();
  std::string channel = "googleplay";

  void InitADS(const std::string& cfg, float scale) override {
    // std::to_string writes six decimals, so a scale of 1.5 ends the line as 1.500000.
    log->calls.push_back("InitADS " + cfg + " " + std::to_string(scale));
    // A second InitADS replaces the plugin; whoever still holds the earlier one keeps it alive,
    // writing to the same log.
    m_ads = std::make_shared<FakeAdsPlugin>(log);
  }
  void InitAnalysis(const std::string& cfg) override {
    log->calls.push_back("InitAnalysis " + cfg);
    m_analysis = std::make_shared<FakeAnalysisPlugin>(log);
  }
  void InitOtherSDK(const std::string& cfg) override {
    log->calls.push_back("InitOtherSDK " + cfg);
    // The base class itself, which is not given the log: calls on this plugin leave no line.
    m_other = std::make_shared<Zarn::ZRPluginSDK::ZROtherSDKPlugin>();
  }
  void SetAppPauseOnBackground(bool pause) override {
    log->calls.push_back(std::string("SetAppPauseOnBackground ") + (pause ? "true" : "false"));
  }
  void ExiteGame() override { log->calls.push_back("ExiteGame"); }
  std::string ChannelName() override { return channel; }
  std::shared_ptr<Zarn::ZRPluginSDK::ZRADSPlugin> ADSPlugin() override { return m_ads; }
  std::shared_ptr<Zarn::ZRPluginSDK::ZRAnalysisPlugin> AnalysisPlugin() override { return m_analysis; }
  std::shared_ptr<Zarn::ZRPluginSDK::ZROtherSDKPlugin> OtherSDKPlugin() override { return m_other; }

private:
  std::shared_ptr<Zarn::ZRPluginSDK::ZRADSPlugin> m_ads;
  std::shared_ptr<Zarn::ZRPluginSDK::ZRAnalysisPlugin> m_analysis;
  std::shared_ptr<Zarn::ZRPluginSDK::ZROtherSDKPlugin> m_other;
};

}  // namespace sdktest

namespace sdktest {

// An analytics adapter that keeps the missions begun.
class RecordingAnalysis : public Zarn::IAnalysisAdapter {
public:
  // In call order; a mission begun twice appears twice.
  std::vector<std::string> begun;
  void CustomEvent(const std::string&, const Zarn::QNAnalysisParams&) override {}
  void onBegin(const std::string& m) override { begun.push_back(m); }
  void onCompleted(const std::string&) override {}
  void onFaild(const std::string&, const std::string&) override {}
};

}  // namespace sdktest
