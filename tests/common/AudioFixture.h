#pragma once
// Test fixture for the audio code: the engine's singletons reset around each test, the audio
// types registered, tests/testdata/audio as the content root, and a sound device of the kind the
// test asks for: the null device (simulated time) or the SDL mixer on SDL's dummy driver
// (real time, real channel-finished callbacks from the mixer's audio thread).
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "backend/headless/HeadlessBackend.h"
#include "backend/sdl/SdlAudio.h"
#include "common/ProcessReset.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/PlatformFrame.h"
#include "engine/platform/Time.h"
#include "engine/resources/Resources.h"

namespace audio_test {

enum class DeviceKind { Null,
                        Sdl };

inline std::string DeviceName(const ::testing::TestParamInfo<DeviceKind>& info) {
  return info.param == DeviceKind::Null ? "Null" : "Sdl";
}

class AudioTestBase {
protected:
  void SetUpAudio(DeviceKind kind) {
    m_kind = kind;
    ResetEngine();
    engine::Resources::SetContentRoot(QUILLON_TEST_DATA "/audio");
    engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
    engine::RegisterAudioTypes(engine::TypeRegistry::Instance());
    if (kind == DeviceKind::Sdl) {
      setenv("SDL_AUDIODRIVER", "dummy", 0);
      std::string error;
      auto device = engine::OpenSdlAudioDevice(error);
      ASSERT_TRUE(device) << "the mixer must open on the dummy driver: " << error;
      engine::AudioDevice::Install(std::move(device));
    }
    m_backend = std::make_unique<engine::HeadlessBackend>();
    engine::BeginPlatformRun(*m_backend);
  }

  void TearDownAudio() {
    ResetEngine();
    engine::AudioDevice::Install(nullptr);
  }

  static void ResetEngine() {
    testsupport::ResetProcessState();
  }

  bool sdl() const { return m_kind == DeviceKind::Sdl; }
  engine::AudioDevice& device() const { return engine::AudioDevice::Current(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Frame(*m_backend);
  }

  // Runs frames until `done` holds, for at most `seconds` of the device's time: simulated
  // time on the null device (a frame is 1/60 s), wall-clock time on the mixer.
  bool RunUntil(const std::function<bool()>& done, double seconds = 3.0) {
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0;; ++frame) {
      if (done()) return true;
      if (sdl()) {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      } else if (frame > seconds * 60) {
        return false;
      }
      Frames(1);
    }
  }

  static std::shared_ptr<engine::AudioClip> Clip(std::string_view path) { return engine::LoadAudioClip(path); }

private:
  DeviceKind m_kind = DeviceKind::Null;
  std::unique_ptr<engine::HeadlessBackend> m_backend;
};

// A test that runs once per device kind.
class AudioDeviceTest : public AudioTestBase, public ::testing::TestWithParam<DeviceKind> {
protected:
  void SetUp() override { SetUpAudio(GetParam()); }
  void TearDown() override { TearDownAudio(); }
};

// A test on one device kind.
template <DeviceKind Kind>
class AudioOnTest : public AudioTestBase, public ::testing::Test {
protected:
  void SetUp() override { SetUpAudio(Kind); }
  void TearDown() override { TearDownAudio(); }
};

}  // namespace audio_test
