#pragma once
// Fixture of the ad tests: a bus and a scheduler of their own, a FakeSystem installed as the
// platform SDK, the ad manager and facades fresh, and a log of every "RewardedVideoOverADS".
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "FakeSystem.h"
#include "common/ProcessReset.h"
#include "engine/platform/Application.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "frame/ZREventManager.h"
#include "frame/ZRSchedule.h"
#include "sdk/AdsUtils.h"
#include "sdk/QNADSManager.h"
#include "sdk/QNAnalysis.h"
#include "sdk/ads/ZRAdsManager.h"
#include "sdk/bridge/ZRPluginSDKMgr.h"

namespace sdktest {

class SdkTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetAll();
    Zarn::ZREventManager::SetSP(&bus);
    Zarn::ZRSchedule::SetSP(&schedule);
    system = std::make_shared<FakeSystem>();
    Zarn::ZRPluginSDK::ZRPluginSDKMgr::Init(system);
    bus.AddEvent(
        Zarn::QNADSManager::RewardedVideoOver_ADS,
        [this](std::string_view, const Zarn::ZREventArgs& a) {
          outcomes.push_back(a.size() == 1 && a[0].Is<bool>() ? int(a[0].As<bool>()) : -1);
        },
        this);
  }
  void TearDown() override {
    ResetAll();
    Zarn::ZREventManager::SetSP(nullptr);
    Zarn::ZRSchedule::SetSP(nullptr);
  }
  static void ResetAll() {
    testsupport::ResetProcessState();
  }
  // One frame of what the ad code sees: queued callbacks, then the scheduler.
  void Frame(float dlt = 1.f / 60.f) {
    engine::MainThreadDispatcher::Instance().Drain();
    schedule.Update(dlt);
  }
  FakeLog& log() { return *system->log; }

  Zarn::ZREventManager bus;
  Zarn::ZRSchedule schedule;
  std::shared_ptr<FakeSystem> system;
  std::vector<int> outcomes;  // 1 rewarded, 0 not, -1 malformed
};

}  // namespace sdktest
