// The Android bridge against a running Java VM and test doubles of the SDK's Java classes:
// every row of the call protocol with its Java argument types, the CustomEvent map, Java
// exceptions as errors of the calling operation, and ad callbacks from a Java thread that
// reach the game only on the frame loop's thread.
#include "sdk/android/ZRPluginSDKAndroid.h"

#include <thread>

#include "JvmFixture.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "frame/ZREventManager.h"
#include "frame/ZRSchedule.h"
#include "sdk/QNADSManager.h"
#include "sdk/ZRAdsToQNAdsAdpater.h"
#include "sdk/ads/ZRAdsManager.h"
#include "sdk/bridge/ZRPluginSDKMgr.h"

namespace jnitest {
namespace {

using namespace Zarn::ZRPluginSDK;
using Android::ZRJavaException;
using Android::ZRPluginSDKAndroid;

// Sends calls through `ZRPluginSDKMgr` and the Android bridge into a running Java VM, and compares
// the text that the Java doubles recorded with what each call should look like there. `TakeCalls`
// empties that record as it reads it, so a check sees just the calls since the last take. The
// other direction starts with `Fire`, which reports from a Java thread; the events then wait in
// `MainThreadDispatcher` until the test drains it. The VM lasts as long as the process, so `SetUp`
// and `TearDown` install and remove the static state around each test.
class AndroidBridgeTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_NE(TestVM(), nullptr) << "the Java VM did not start";
    Zarn::ZREventManager::SetSP(&bus);
    Zarn::ZRSchedule::SetSP(&schedule);
    system = std::make_shared<ZRPluginSDKAndroid>();
    ZRPluginSDKMgr::Init(system);
    // The record lives in the VM and outlasts a test, so whatever is in it is thrown away before
    // the first check.
    TakeCalls();
  }
  void TearDown() override {
    // The ad units go first, while the system they were created over is still installed.
    ZRAdsManager::SP().Reset();
    ZRPluginSDKMgr::Reset();
    ZRPluginSDKAndroid::Reset();
    Zarn::QNADSManager::Reset();
    // A callback left in the queue would otherwise run in a later test, against objects that are
    // gone.
    engine::MainThreadDispatcher::Instance().Clear();
    // The bus and the schedule are members of this fixture, so the singletons must let go of them
    // before it is destroyed.
    Zarn::ZREventManager::SetSP(nullptr);
    Zarn::ZRSchedule::SetSP(nullptr);
    TakeCalls();
  }
  // Makes all three plugins available and discards the calls this took, so that tests start with
  // an empty record.
  void InitAll() {
    ZRPluginSDKMgr::InitOtherSDK("other");
    ZRPluginSDKMgr::InitAnalysis("analytics");
    ZRPluginSDKMgr::InitADS("ads", 0.5f);
    TakeCalls();
  }

  Zarn::ZREventManager bus;
  Zarn::ZRSchedule schedule;
  std::shared_ptr<ZRPluginSDKAndroid> system;
};

TEST_F(AndroidBridgeTest, EachProtocolRowReachesJavaWithItsTypes) {
  struct Row {
    const char* name;
    std::function<void()> call;
    std::string expected;
  };
  // The order matters: the three Init rows come first because the rows below use plugins that are
  // null until then. Types are part of the expected text, so an int sent as a float fails. An
  // empty text, as for `SetAppPauseOnBackground`, means that the doubles record no call. The emoji
  // lies outside the BMP and takes two UTF-16 units, which tests the string conversion.
  const std::vector<Row> rows = {
      {"InitOtherSDK", [] { ZRPluginSDKMgr::InitOtherSDK("其他 cfg"); }, "ZRPluginSDK.InitOtherSDK(String 其他 cfg)"},
      {"InitAnalysis", [] { ZRPluginSDKMgr::InitAnalysis("a"); }, "ZRPluginSDK.InitAnalysis(String a)"},
      {"InitADS", [] { ZRPluginSDKMgr::InitADS("d", 0.5f); },
       "ZRPluginSDK.InitAds(String d, float 0.5, com.quillon.zrpluginsdk.ZRADSListenerProxy)"},
      {"ExiteGame", [] { ZRPluginSDKMgr::ExiteGame(); }, "ZRPluginSDK.ExiteGame()"},
      {"SetAppPauseOnBackground", [] { ZRPluginSDKMgr::SetAppPauseOnBackground(true); }, ""},
      {"Create", [] { ZRPluginSDKMgr::ADSPlugin()->Create("banner"); }, "FakeAds.Create(String banner)"},
      {"LoadAds", [] { ZRPluginSDKMgr::ADSPlugin()->LoadAds("banner"); }, "FakeAds.LoadAds(String banner)"},
      {"ShowAds", [] { ZRPluginSDKMgr::ADSPlugin()->ShowAds("rect"); }, "FakeAds.ShowAds(String rect)"},
      {"HideAds", [] { ZRPluginSDKMgr::ADSPlugin()->HideAds("rect"); }, "FakeAds.HideAds(String rect)"},
      {"ForceUpdatePosition", [] { ZRPluginSDKMgr::ADSPlugin()->ForceUpdatePosition("rect", 10, -20); },
       "FakeAds.ForceUpdatePosition(String rect, int 10, int -20)"},
      {"Destory", [] { ZRPluginSDKMgr::ADSPlugin()->Destory("rect"); }, "FakeAds.Destory(String rect)"},
      {"onBegin", [] { ZRPluginSDKMgr::AnalysisPlugin()->onBegin("关卡12"); }, "FakeAnalysis.onBegin(String 关卡12)"},
      {"onCompleted", [] { ZRPluginSDKMgr::AnalysisPlugin()->onCompleted("m😀"); },
       "FakeAnalysis.onCompleted(String m😀)"},
      {"onFaild", [] { ZRPluginSDKMgr::AnalysisPlugin()->onFaild("观看视频", "未看完视频"); },
       "FakeAnalysis.onFaild(String 观看视频, String 未看完视频)"},
      {"CustomMethod", [] { ZRPluginSDKMgr::OtherSDKPlugin()->CustomMethod("OppoGameCenter", "JumpLeisureSubject"); },
       "FakeOther.CustomMethod(String OppoGameCenter, String JumpLeisureSubject)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.call();
    // The take empties the record for the next row, and the whole text is compared, so an extra
    // Java call fails as well as a missing one.
    EXPECT_EQ(TakeCalls(), row.expected);
  }
  EXPECT_EQ(ZRPluginSDKMgr::ChannelName(), "googleplay");
  EXPECT_EQ(TakeCalls(), "ZRPluginSDK.GetChannelName()");

  // The two answers come back as Java booleans.
  auto ads = ZRPluginSDKMgr::ADSPlugin();
  // The doubles choose their answers by id, so both true and false are seen to come back for each
  // of the two queries.
  EXPECT_TRUE(ads->AdsIsReady("ready-video"));
  EXPECT_FALSE(ads->AdsIsReady("rewardedvideo"));
  EXPECT_TRUE(ads->IsPermission("rewardedvideo"));
  EXPECT_FALSE(ads->IsPermission("denied"));
  EXPECT_EQ(TakeCalls(),
            "FakeAds.AdsIsReady(String ready-video)\nFakeAds.AdsIsReady(String rewardedvideo)\n"
            "FakeAds.IsPermission(String rewardedvideo)\nFakeAds.IsPermission(String denied)");
}

TEST_F(AndroidBridgeTest, PluginsAreAbsentBeforeTheirInitAndInertWithoutTheirJavaObject) {
  EXPECT_EQ(ZRPluginSDKMgr::ADSPlugin(), nullptr);
  EXPECT_EQ(ZRPluginSDKMgr::AnalysisPlugin(), nullptr);
  EXPECT_EQ(ZRPluginSDKMgr::OtherSDKPlugin(), nullptr);
  // Built directly, with no Java object behind it. The double would answer true for "ready", so
  // false shows that Java was not asked.
  Android::ZRADSPluginAndroid ads;
  EXPECT_FALSE(ads.AdsIsReady("ready"));
  ads.ShowAds("banner");
  Android::ZRAnalysisPluginAndroid analysis;
  analysis.CustomEvent("e", {{"k", 1.0}});
  EXPECT_EQ(TakeCalls(), "");
}

TEST_F(AndroidBridgeTest, CustomEventSendsNullForNoParametersAndDoublesForNumbers) {
  InitAll();
  auto analysis = ZRPluginSDKMgr::AnalysisPlugin();
  // An empty map arrives as a Java null, not as an empty HashMap.
  analysis->CustomEvent("empty", {});
  EXPECT_EQ(TakeCalls(), "FakeAnalysis.CustomEvent(String empty, null)");
  // Whole numbers stay doubles: 12.0 must not turn into an integer, and 1e21 would not even fit a
  // 64-bit one. The recorded text lists the keys alphabetically, not in the order given here.
  analysis->CustomEvent("shop", {{"gold", 12.0}, {"rate", 0.25}, {"item", std::string("key")}, {"big", 1e21}});
  EXPECT_EQ(TakeCalls(),
            "FakeAnalysis.CustomEvent(String shop, HashMap{String big=Double 1.0E21, String gold=Double 12.0, "
            "String item=String key, String rate=Double 0.25})");
  // An absent value has no number to be: the Java side refuses it, as an error of the call.
  try {
    analysis->CustomEvent("bad", {{"none", std::monostate{}}});
    FAIL() << "no error";
  } catch (const ZRJavaException& e) {
    EXPECT_NE(std::string(e.what()).find("NumberFormatException"), std::string::npos) << e.what();
  }
  // The exception came while the parameters were being made, so the event itself did not reach the
  // double.
  EXPECT_EQ(TakeCalls(), "");
}

TEST_F(AndroidBridgeTest, JavaExceptionIsAnErrorOfTheCallingOperationAndTheBridgeGoesOn) {
  InitAll();
  auto ads = ZRPluginSDKMgr::ADSPlugin();
  // One call without a result and one with a boolean: JNI has separate call functions for them,
  // and each needs its own check for a pending exception.
  for (auto call : std::vector<std::function<void()>>{[&] { ads->ShowAds("throw"); },
                                                      [&] { (void)ads->AdsIsReady("throw"); }}) {
    try {
      call();
      // Unlike `FAIL()`, this does not leave the test, so the second call is still tried.
      ADD_FAILURE() << "no error";
    } catch (const ZRJavaException& e) {
      EXPECT_NE(std::string(e.what()).find("java.lang.IllegalStateException: refused"), std::string::npos) << e.what();
    }
  }
  // Most JNI functions may not be called while a Java exception is pending. A right answer here
  // shows that the bridge cleared it before throwing its own.
  EXPECT_TRUE(ads->AdsIsReady("ready"));
  EXPECT_EQ(TakeCalls(), "FakeAds.ShowAds(String throw)\nFakeAds.AdsIsReady(String throw)\nFakeAds.AdsIsReady(String ready)");
}

TEST_F(AndroidBridgeTest, CallbacksFromAJavaThreadReachTheGameOnlyOnTheFrameLoop) {
  auto adapter = std::make_shared<Zarn::ZRAdsToQNAdsAdpater>();
  // Must come before `Fire`: until the manager listens, the reports have no one to go to.
  adapter->Init("ads", 1.f, false);  // the ad manager listens to the proxy from here on
  Zarn::QNADSManager::Init(adapter);
  TakeCalls();
  // The thread is stored with each outcome, since the values alone would not show where the
  // handler ran.
  std::vector<std::pair<bool, std::thread::id>> outcomes;
  bus.AddEvent(
      Zarn::QNADSManager::RewardedVideoOver_ADS,
      [&](std::string_view, const Zarn::ZREventArgs& a) {
        outcomes.emplace_back(a[0].As<bool>(), std::this_thread::get_id());
      },
      this);

  // Each step is an id, an event and, for a reward, its result. Three rewards give two outcomes:
  // the one for "nobody" has no unit and is dropped, "complete" becomes true and "skipped" becomes
  // false.
  Fire(
      "rewardedvideo:started,nobody:rewarded=complete,rewardedvideo:rewarded=complete,rewardedvideo:closed,"
      "rewardedvideo:rewarded=skipped");
  EXPECT_TRUE(outcomes.empty()) << "nothing runs on the SDK's thread";
  // The close has been reported as well, yet no load has been asked for: the reaction to it waits
  // in the queue too.
  EXPECT_EQ(TakeCalls(), "");
  // The test's own thread plays the frame loop here, so its id is the one expected below.
  engine::MainThreadDispatcher::Instance().Drain();
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_TRUE(outcomes[0].first);
  EXPECT_FALSE(outcomes[1].first);
  EXPECT_EQ(outcomes[0].second, std::this_thread::get_id());
  // The close asked for the next video, from the frame loop.
  EXPECT_EQ(TakeCalls(), "FakeAds.LoadAds(String rewardedvideo)");
  // The handler refers to the local `outcomes`, so it leaves the bus before the test ends.
  bus.RemoveAllEvent(this);
}

}  // namespace
}  // namespace jnitest
