/*
 * Stands in for the ad and analytics SDKs, so a test can compare what a facade asked for, and in
 * which order, with plain strings. An override first appends its line to `calls`, then runs its
 * hook if it has one, then returns the matching public field. Calls that a hook sets off are
 * therefore listed after the one that ran it. Nothing here empties `calls`, so a test that cares
 * only about later calls clears it.
 */
#pragma once
// Adapters for the ad and analytics facades that write each call, with its arguments, as one
// line of text into a log, and answer what the test sets.
#include <functional>
#include <string>
#include <vector>

#include "sdk/IADSAdapter.h"
#include "sdk/IAnalysisAdapter.h"

namespace sdktest {

// An address differs from run to run, so the text tells only whether a camera was given;
// `lastCamera` keeps which one.
inline std::string PointerText(const void* p) { return p ? "camera" : "null"; }

class RecordingAdsAdapter : public Zarn::IADSAdapter {
public:
  std::vector<std::string> calls;
  bool permission = true;
  bool ready = true;
  int interstitialCode = 4;
  int rewardedCode = 4;
  std::function<void()> onRewardedShow;  // run inside ShowRewardedVideo
  engine::Camera* lastCamera = nullptr;  // of the last positioned banner

  void ShowBanner(const std::string& id) override { calls.push_back("ShowBanner " + id); }
  void ShowBanner(const std::string& id, glm::vec2 pos, engine::Camera* camera) override {
    lastCamera = camera;
    // std::to_string writes six decimals: (10, 20.5) without a camera on "banner" gives
    // "ShowBanner banner 10.000000,20.500000 null".
    calls.push_back("ShowBanner " + id + " " + std::to_string(pos.x) + "," +
                    std::to_string(pos.y) + " " + PointerText(camera));
  }
  void HideBanner(const std::string& id) override { calls.push_back("HideBanner " + id); }
  void ForceUpdatePosition(const std::string& id, int x, int y) override {
    calls.push_back("ForceUpdatePosition " + id + " " + std::to_string(x) + "," +
                    std::to_string(y));
  }
  void PreLoadInterstitial() override { calls.push_back("PreLoadInterstitial"); }
  void PreLoadRewardedVideo() override { calls.push_back("PreLoadRewardedVideo"); }
  int ShowInterstitial() override {
    calls.push_back("ShowInterstitial");
    return interstitialCode;
  }
  int ShowRewardedVideo() override {
    calls.push_back("ShowRewardedVideo");
    // Runs before the code is returned, so a test can raise the outcome while the caller is still
    // inside its show call.
    if (onRewardedShow) onRewardedShow();
    return rewardedCode;
  }
  bool AdsIsPermission(const std::string& id) override {
    calls.push_back("AdsIsPermission " + id);
    return permission;
  }
  bool AdsIsReady(const std::string& id) override {
    calls.push_back("AdsIsReady " + id);
    return ready;
  }
};

class RecordingAnalysisAdapter : public Zarn::IAnalysisAdapter {
public:
  std::vector<std::string> calls;
  std::function<void()> onBeginHook;  // run inside onBegin

  void CustomEvent(const std::string& id, const Zarn::QNAnalysisParams& params) override {
    std::string line = "CustomEvent " + id;
    for (const auto& [key, value] : params) {
      line += " " + key + "=";
      // The quotes keep text apart from numbers: the number 3 becomes "3.000000", the text "3"
      // becomes "'3'".
      if (const auto* d = std::get_if<double>(&value)) line += std::to_string(*d);
      if (const auto* s = std::get_if<std::string>(&value)) line += "'" + *s + "'";
    }
    calls.push_back(line);
  }
  void onBegin(const std::string& mission) override {
    calls.push_back("onBegin " + mission);
    if (onBeginHook) onBeginHook();
  }
  void onCompleted(const std::string& mission) override {
    calls.push_back("onCompleted " + mission);
  }
  void onFaild(const std::string& mission, const std::string& cause) override {
    calls.push_back("onFaild " + mission + " " + cause);
  }
};

}  // namespace sdktest
