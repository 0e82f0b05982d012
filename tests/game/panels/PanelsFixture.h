#pragma once
// Fixture of the in-level panel tests: the game booted headless on the built content, an
// empty scene with a main camera instead of a real level, a two-level table of its own with
// "t1" as the current level (loaded by a command that only counts), fresh progress, and
// recorders for the bus, the ad adapter and the native dialogs.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/GameFixture.h"
#include "data/QNUserDataManager.h"
#include "data/tables/LevelVoCfgMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "frame/ZREventManager.h"
#include "game/level/LevelManager.h"
#include "sdk/IADSAdapter.h"
#include "sdk/QNADSManager.h"
#include "ui/ZRUIEvent.h"
#include "ui/ZRUIMananger.h"
#include "ui/widgets/ZRNativeDialogPlugin.h"

namespace panelstest {

// What the level manager was asked to do.
struct CommandLog {
  int created = 0;
  int reset = 0;
};

class CountingCommand : public Zarn::LevelBaseCommand {
public:
  explicit CountingCommand(CommandLog* log) : m_log(log) {}
  void CreateLevel() override { ++m_log->created; }
  void ResetLevel() override { ++m_log->reset; }

private:
  CommandLog* m_log;
};

// Answers permission and readiness as set; a rewarded show reports `outcome` at once on the
// bus when it is set (the synchronous adapter), and nothing otherwise.
class FakeAds : public Zarn::IADSAdapter {
public:
  bool permission = true;
  bool ready = true;
  std::optional<bool> outcome;
  int rewardedShows = 0;

  void ShowBanner(const std::string&) override {}
  void ShowBanner(const std::string&, glm::vec2, engine::Camera*) override {}
  void HideBanner(const std::string&) override {}
  void ForceUpdatePosition(const std::string&, int, int) override {}
  void PreLoadInterstitial() override {}
  void PreLoadRewardedVideo() override {}
  int ShowInterstitial() override { return 4; }
  int ShowRewardedVideo() override {
    ++rewardedShows;
    if (outcome) Zarn::ZREventManager::SP().ExecuteEvent(Zarn::QNADSManager::RewardedVideoOver_ADS, {*outcome});
    return 4;
  }
  bool AdsIsPermission(const std::string&) override { return permission; }
  bool AdsIsReady(const std::string&) override { return ready; }
};

// Keeps the message and button label of every dialog shown.
class RecordingDialogs : public Zarn::ZRNativeDialogPlugin {
public:
  struct Shown {
    std::string title, msg, close;
  };
  std::vector<Shown>* shown;

  explicit RecordingDialogs(std::vector<Shown>* log) : shown(log) {}
  int ZRShowDialog(const std::string& t, const std::string& m) override { return Add({t, m, ""}); }
  int ZRShowDialogClose(const std::string& t, const std::string& m, const std::string& c) override {
    return Add({t, m, c});
  }
  int ZRShowDialogOK(const std::string& t, const std::string& m, const std::string&, const std::string& c) override {
    return Add({t, m, c});
  }
  void ZRDissmissDialog(int) override {}

private:
  int Add(Shown s) {
    shown->push_back(std::move(s));
    return int(shown->size());
  }
};

// One bus message: the tag and its int or bool values (bools as 0/1).
struct Sent {
  std::string tag;
  std::vector<int> args;
  bool operator==(const Sent&) const = default;
};

class PanelsTest : public gametest::GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_EQ(BootGame(), "");
    Frames(1);
    const std::string scene = R"({"objects": [{"id": 1, "name": "Cam", "tag": "MainCamera",
        "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera", "orthographic": true}]}]})";
    ASSERT_EQ(engine::SceneManager::LoadSceneFromText("PanelsTest", scene, "PanelsTest.scene.json"), "");
    Frames(1);

    Zarn::LevelVoCfgMgr::SP().Reset();
    ASSERT_TRUE(Zarn::LevelVoCfgMgr::SP().Init(Zarn::ZRTableText::Of("Configs/LevelCfg", R"([
        {"ID": "t1", "Path": "T1", "Order": 0, "NextID": "t2"},
        {"ID": "t2", "Path": "T2", "Order": 4, "NextID": ""}])")));
    Zarn::QNUserDataManager::SP().Init("PanelsTest");
    Zarn::LevelManager::SP().Reset();
    Zarn::LevelManager::SP().Init(std::make_unique<CountingCommand>(&commands));
    Zarn::LevelManager::SP().CreateLevel("t1");
    ASSERT_TRUE(Zarn::QNUserDataManager::SP().GetLevelData("t1"));
    commands = {};
  }

  void TearDown() override {
    if (auto* bus = Zarn::ZREventManager::TrySP()) bus->RemoveAllEvent(this);
    GameTest::TearDown();
  }

  static void Send(std::string_view tag, const Zarn::ZREventArgs& args = {}) {
    Zarn::ZREventManager::SP().ExecuteEvent(tag, args);
  }

  template <class Ctrl>
  static Ctrl* Controller(int uiid) {
    return dynamic_cast<Ctrl*>(Zarn::ZRUIMananger::SP().GetUICtrl(uiid));
  }

  // Records every later message of these tags.
  void Record(std::initializer_list<std::string_view> tags) {
    for (std::string_view tag : tags)
      Zarn::ZREventManager::SP().AddEvent(
          tag, [this](std::string_view t, const Zarn::ZREventArgs& a) {
            Sent s{std::string(t), {}};
            for (const auto& v : a) s.args.push_back(v.Is<bool>() ? int(v.As<bool>()) : v.As<int>(-99));
            sent.push_back(std::move(s));
          },
          this);
  }
  std::vector<Sent> Take() { return std::exchange(sent, {}); }
  // The messages recorded, each request once: a panel loaded by a "ZRUIShow" sends that show
  // again itself once its view exists, which is the loading's echo, not a second request.
  std::vector<Sent> Asked() {
    std::vector<Sent> all = Take();
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
  }

  // Installs the fake ad adapter and answers it.
  FakeAds& InstallAds() {
    auto ads = std::make_shared<FakeAds>();
    Zarn::QNADSManager::Init(ads);
    return *ads;
  }
  void InstallDialogs() { Zarn::ZRNativeDialogPlugin::Install(std::make_unique<RecordingDialogs>(&dialogs)); }

  CommandLog commands;
  std::vector<Sent> sent;
  std::vector<RecordingDialogs::Shown> dialogs;
};

}  // namespace panelstest
