// The cost of the SDK bridge.
//   AdsIsReady: a call into Java and back (string argument, boolean answer) against the same
//     question asked of a C++ plugin through its virtual function.
//   Callback: an ad callback that a Java thread sends (through the proxy's native method and
//     the ad manager's queue) until the frame loop has handed it to its unit, against the unit
//     told directly. Per callback, in batches of 100 from one Java thread.
//   StartUp: the SDK's share of the first frames: decrypting the three configuration texts,
//     installing the system, the analytics adapter, and the ad adapter with its four units.
#include <jni.h>

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/platform/MainThreadDispatcher.h"
#include "engine/resources/Resources.h"
#include "frame/ZRDirector.h"
#include "frame/ZREventManager.h"
#include "frame/ZRSchedule.h"
#include "sdk/QNADSManager.h"
#include "sdk/QNAnalysis.h"
#include "sdk/QNPluginSDKUtil.h"
#include "sdk/ZRAdsToQNAdsAdpater.h"
#include "sdk/ads/ZRAdsManager.h"
#include "sdk/ads/ZRAdsUnits.h"
#include "sdk/android/ZRJavaBridge.h"
#include "sdk/android/ZRPluginSDKAndroid.h"
#include "sdk/bridge/ZRPluginSDKMgr.h"
#include "sdk/desktop/ZRDesktopSystem.h"

namespace {

using namespace Zarn::ZRPluginSDK;

JNIEnv* Env() {
  static JNIEnv* env = [] {
    JavaVM* vm = nullptr;
    JNIEnv* e = nullptr;
    std::string classPath = std::string("-Djava.class.path=") + QUILLON_JNI_CLASSES;
    JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr}, {const_cast<char*>("-Xrs"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&e), &args) != JNI_OK) return static_cast<JNIEnv*>(nullptr);
    Android::ZRJavaBridge::SetJavaVM(vm);
    return e;
  }();
  return env;
}

// The Android system with its ads initialised, once.
std::shared_ptr<ZRADSPlugin> AndroidAds() {
  static std::shared_ptr<ZRADSPlugin> ads = [] {
    Env();
    auto system = std::make_shared<Android::ZRPluginSDKAndroid>();
    ZRPluginSDKMgr::Init(system);
    ZRPluginSDKMgr::InitADS("bench", 1.f);
    return ZRPluginSDKMgr::ADSPlugin();
  }();
  return ads;
}

class CppAds : public ZRADSPlugin {
public:
  void Create(const std::string&) override {}
  void LoadAds(const std::string&) override {}
  void ShowAds(const std::string&) override {}
  void HideAds(const std::string&) override {}
  bool AdsIsReady(const std::string& name) override { return name.size() > 4; }
  void ForceUpdatePosition(const std::string&, int, int) override {}
  void Destory(const std::string&) override {}
  bool IsPermission(const std::string&) override { return true; }
};

void BM_AdsIsReady_Jni(benchmark::State& state) {
  std::shared_ptr<ZRADSPlugin> ads = AndroidAds();
  if (!ads) {
    state.SkipWithError("no Java VM");
    return;
  }
  const std::string id = "ready-video";
  for (auto _ : state) benchmark::DoNotOptimize(ads->AdsIsReady(id));
}
BENCHMARK(BM_AdsIsReady_Jni);

void BM_AdsIsReady_Virtual(benchmark::State& state) {
  std::unique_ptr<ZRADSPlugin> ads = std::make_unique<CppAds>();
  benchmark::DoNotOptimize(ads.get());
  const std::string id = "ready-video";
  for (auto _ : state) benchmark::DoNotOptimize(ads->AdsIsReady(id));
}
BENCHMARK(BM_AdsIsReady_Virtual);

// A unit whose loaded callback counts.
class CountingUnit : public ZRBannerUnit {
public:
  using ZRBannerUnit::ZRBannerUnit;
  void onAdLoaded() override { ++loaded; }
  long loaded = 0;
};

void BM_Callback_JavaThreadToFrameLoop(benchmark::State& state) {
  if (!AndroidAds()) {
    state.SkipWithError("no Java VM");
    return;
  }
  Zarn::ZREventManager bus;
  Zarn::ZRSchedule schedule;
  Zarn::ZREventManager::SetSP(&bus);
  Zarn::ZRSchedule::SetSP(&schedule);
  ZRAdsManager::UnitList units;
  units.push_back(std::make_unique<CountingUnit>("b"));
  auto* unit = static_cast<CountingUnit*>(units.back().get());
  ZRAdsManager::SP().Init(std::move(units), "bench", 1.f);

  std::string script;
  for (int i = 0; i < 100; ++i) script += (i ? "," : "") + std::string("b:loaded");
  JNIEnv* env = Env();
  jclass sdk = env->FindClass("com/zarn/zrpluginsdk/ZRPluginSDK");
  jmethodID fire = env->GetStaticMethodID(sdk, "fire", "(Ljava/lang/String;)V");
  jstring text = env->NewStringUTF(script.c_str());
  for (auto _ : state) {
    env->CallStaticVoidMethod(sdk, fire, text);
    engine::MainThreadDispatcher::Instance().Drain();
  }
  state.SetItemsProcessed(state.iterations() * 100);
  state.counters["delivered"] = static_cast<double>(unit->loaded);
  env->DeleteLocalRef(text);
  env->DeleteLocalRef(sdk);
  ZRAdsManager::SP().Reset();
  Zarn::ZREventManager::SetSP(nullptr);
  Zarn::ZRSchedule::SetSP(nullptr);
}
BENCHMARK(BM_Callback_JavaThreadToFrameLoop);

void BM_Callback_VirtualCall(benchmark::State& state) {
  std::unique_ptr<ZRAdsUnit> unit = std::make_unique<CountingUnit>("b");
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) unit->onAdLoaded();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Callback_VirtualCall);

void BM_StartUp_Sdk(benchmark::State& state) {
  engine::Resources::SetContentRoot(QUILLON_CONTENT_DIR);
  Zarn::ZREventManager bus;
  Zarn::ZRSchedule schedule;
  Zarn::ZREventManager::SetSP(&bus);
  Zarn::ZRSchedule::SetSP(&schedule);
  Zarn::QNPluginSDKUtil::SetSystemFactory(
      [] { return std::make_shared<Zarn::ZRDesktopSystem>(Zarn::ZRDesktopAdsSettings{}, "", false); });
  for (auto _ : state) {
    Zarn::QNPluginSDKUtil::Init("bvkt3");
    Zarn::QNPluginSDKUtil::_initADS();
    state.PauseTiming();
    ZRAdsManager::SP().Reset();
    Zarn::QNADSManager::Reset();
    Zarn::QNAnalysis::Reset();
    Zarn::ZRDirector::EscapeButtonMethod.Clear();
    state.ResumeTiming();
  }
  Zarn::QNPluginSDKUtil::Reset();
  Zarn::ZREventManager::SetSP(nullptr);
  Zarn::ZRSchedule::SetSP(nullptr);
}
BENCHMARK(BM_StartUp_Sdk);

}  // namespace
