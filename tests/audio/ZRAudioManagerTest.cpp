// The audio manager's rules against engine audio sources, on the null device and on the
// mixer: music switching, looping sounds registered by name, one-shots skipped at volume 0,
// volume changes reaching looping sounds only, and channels released in Update.
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "audio/ZRAudioManager.h"
#include "audio/ZRAudioSource.h"
#include "common/AudioFixture.h"
#include "engine/core/Log.h"

namespace audio_test {
namespace {

using Zarn::ZRAudioManager;
using Zarn::ZRBaseAudio;

class ManagerTest : public AudioDeviceTest {
protected:
  void SetUp() override {
    AudioDeviceTest::SetUp();
    if (HasFatalFailure()) return;
    root = engine::GameObject::Create("ZRDirector");
    manager = std::make_unique<ZRAudioManager>(root);
    ZRAudioManager::SetSP(manager.get());
  }
  void TearDown() override {
    manager.reset();
    AudioDeviceTest::TearDown();
  }

  // The manager's late step, then the frame's deferred destroys.
  void Release() {
    manager->Update();
    Frames(1);
  }
  std::size_t Sources() const { return root->GetComponents<engine::AudioSource>().size(); }
  const ZRBaseAudio& Sound(std::string_view name) const {
    const ZRBaseAudio* sound = manager->FindSound(name);
    EXPECT_TRUE(sound) << name << " is not registered";
    static const ZRBaseAudio none;
    return sound ? *sound : none;
  }
  static bool Playing(const ZRBaseAudio& audio) { return audio.Source() && audio.Source()->isPlaying(); }
  const ZRBaseAudio& Music() const { return *manager->Music(); }

  engine::GameObject* root = nullptr;
  std::unique_ptr<ZRAudioManager> manager;
};

TEST_P(ManagerTest, MusicSwitchesTracksOnOneChannel) {
  manager->PlayMusic("");
  EXPECT_FALSE(manager->Music());

  manager->PlayMusic("bgm1");
  ASSERT_TRUE(manager->Music());
  const engine::AudioSource* source = Music().Source();
  EXPECT_TRUE(Playing(Music()));
  EXPECT_EQ(Music().File(), "bgm1");
  EXPECT_EQ(Music().Name(), "bgm1");
  EXPECT_TRUE(source->loop());
  EXPECT_TRUE(source->streamed()) << "music streams from its file; sounds are decoded";

  // Stopping by another track's file does nothing; the current file does not restart it.
  manager->StopMusic("bgm2");
  EXPECT_TRUE(Playing(Music()));
  manager->StopMusic("bgm1");
  EXPECT_FALSE(Playing(Music()));
  manager->PlayMusic("bgm1");
  EXPECT_FALSE(Playing(Music()));
  EXPECT_EQ(Music().File(), "bgm1");

  manager->PlayMusic("bgm2");
  EXPECT_TRUE(Playing(Music()));
  EXPECT_EQ(Music().Name(), "bgm2");
  EXPECT_EQ(Music().Source(), source) << "later tracks reuse the music's source";

  // No file at all silences it; then even the same track starts again.
  manager->PlayMusic(std::nullopt);
  EXPECT_FALSE(Playing(Music()));
  manager->PlayMusic("bgm2");
  EXPECT_TRUE(Playing(Music()));

  EXPECT_EQ(manager->ListCount(), 0u) << "the music is never a listed sound";
  Release();
  EXPECT_TRUE(Playing(Music()));
  EXPECT_EQ(Sources(), 1u);
}

TEST_P(ManagerTest, MusicVolumeAppliesToTheTrackAndOnlyOnChange) {
  manager->SetMusicVolume(40);
  manager->PlayMusic("bgm1");
  EXPECT_FLOAT_EQ(Music().Volume(), 0.4f);
  manager->SetMusicVolume(60);
  EXPECT_FLOAT_EQ(Music().Volume(), 0.6f);
  EXPECT_NEAR(device().Volume(Music().Source()->voice()), 0.6f, 0.5f / 128);  // the mixer's 128 steps

  Music().Source()->setVolume(0.1f);
  manager->SetMusicVolume(60);  // the present value is not re-applied
  EXPECT_FLOAT_EQ(Music().Volume(), 0.1f);
}

TEST_P(ManagerTest, LoopingSoundIsRegisteredOnceByName) {
  manager->PlaySound("Audio/tone", true);
  manager->PlaySound("Audio/tone", true);
  // Another folder, the same name: ignored while the first is registered.
  manager->PlaySound("Audio/Other/tone", true);
  EXPECT_EQ(manager->RegisteredSoundCount(), 1u);
  EXPECT_EQ(manager->ListCount(), 1u);
  EXPECT_EQ(Sources(), 1u);
  EXPECT_TRUE(Playing(Sound("tone")));
  EXPECT_EQ(Sound("tone").File(), "Audio/tone");

  // A clip names its sound by the clip's name.
  auto chime = Clip("Audio/chime");
  manager->PlaySound(chime, true);
  manager->PlaySound(chime, true);
  EXPECT_EQ(manager->RegisteredSoundCount(), 2u);
  EXPECT_EQ(Sound("chime").File(), "");

  manager->StopSound("Audio/Other/tone");  // the name is what counts
  manager->StopSound(chime);
  manager->StopSound("Audio/never");
  EXPECT_EQ(manager->RegisteredSoundCount(), 0u);
  EXPECT_EQ(manager->ListCount(), 2u) << "stopped channels wait for Update";
  Release();
  EXPECT_EQ(manager->ListCount(), 0u);
  EXPECT_EQ(Sources(), 0u);

  manager->PlaySound("Audio/Other/tone", true);
  EXPECT_EQ(Sound("tone").File(), "Audio/Other/tone");
}

TEST_P(ManagerTest, AtSoundVolumeZeroOneShotsAreSkippedButLoopsPlaySilently) {
  manager->SetSoundVolume(0);
  manager->PlaySound("Audio/tone", false);
  manager->PlaySound(Clip("Audio/chime"), false);
  EXPECT_EQ(manager->ListCount(), 0u);
  EXPECT_EQ(Sources(), 0u);

  manager->PlaySound("Audio/chime", true);
  ASSERT_EQ(manager->ListCount(), 1u);
  EXPECT_TRUE(Playing(Sound("chime")));
  EXPECT_FLOAT_EQ(device().Volume(Sound("chime").Source()->voice()), 0.f);
  manager->SetSoundVolume(50);
  EXPECT_FLOAT_EQ(device().Volume(Sound("chime").Source()->voice()), 0.5f);
}

TEST_P(ManagerTest, SoundVolumeReachesLoopsButNotPlayingOneShots) {
  manager->SetSoundVolume(50);
  manager->PlaySound("bgm1", false);  // a one-shot long enough to outlast the checks
  manager->PlaySound("Audio/chime", true);
  const ZRBaseAudio& once = *manager->ListHead()->Next;
  const ZRBaseAudio& loop = Sound("chime");
  EXPECT_FLOAT_EQ(once.Volume(), 0.5f);

  manager->SetSoundVolume(75);
  EXPECT_FLOAT_EQ(loop.Volume(), 0.75f);
  EXPECT_FLOAT_EQ(once.Volume(), 0.5f);
  manager->SetSoundVolume(20);
  EXPECT_FLOAT_EQ(loop.Volume(), 0.2f);
  EXPECT_FLOAT_EQ(once.Volume(), 0.5f);
  EXPECT_TRUE(Playing(once));

  loop.Source()->setVolume(0.9f);
  manager->SetSoundVolume(20);  // the present value is not re-applied
  EXPECT_FLOAT_EQ(loop.Volume(), 0.9f);
}

TEST_P(ManagerTest, UpdateReleasesFinishedOneShotsAndStoppedLoops) {
  manager->PlayMusic("bgm1");
  manager->PlaySound("Audio/tone", false);
  manager->PlaySound("Audio/chime", true);
  ASSERT_EQ(manager->ListCount(), 2u);
  Release();
  EXPECT_EQ(manager->ListCount(), 2u) << "nothing has finished yet";

  const ZRBaseAudio* once = manager->ListHead()->Next.get();
  ASSERT_TRUE(RunUntil([&] { return !Playing(*once); }, 2.0));
  Release();
  EXPECT_EQ(manager->ListCount(), 1u);
  EXPECT_EQ(Sources(), 2u);  // the music and the loop

  // Loops are stopped by StopAllSound; the music and one-shots go on.
  manager->PlaySound("bgm2", false);
  manager->StopAllSound();
  EXPECT_EQ(manager->RegisteredSoundCount(), 0u);
  Release();
  ASSERT_EQ(manager->ListCount(), 1u);
  EXPECT_EQ(manager->ListHead()->File(), "bgm2");
  EXPECT_TRUE(Playing(*manager->ListHead()));
  EXPECT_TRUE(Playing(Music()));
  EXPECT_EQ(Sources(), 2u);
}

TEST_P(ManagerTest, LoopThatStopsByItselfIsReleasedButStaysRegistered) {
  manager->PlaySound("Audio/chime", true);
  Sound("chime").Source()->Stop();  // not a stop request through the manager
  Release();
  EXPECT_EQ(manager->ListCount(), 0u);
  EXPECT_EQ(Sources(), 0u);
  EXPECT_EQ(manager->RegisteredSoundCount(), 1u);
  EXPECT_FALSE(Sound("chime").Source());

  manager->PlaySound("Audio/chime", true);  // still registered: nothing starts
  EXPECT_EQ(manager->ListCount(), 0u);
  manager->SetSoundVolume(30);  // reaches no source, harms nothing
  manager->StopSound("Audio/chime");
  manager->PlaySound("Audio/chime", true);
  EXPECT_TRUE(Playing(Sound("chime")));
}

TEST_P(ManagerTest, PathWithoutClipLeavesNothingBehind) {
  engine::LogCapture log;
  manager->PlaySound("Audio/nothing", true);
  manager->PlaySound("Audio/nothing", false);
  manager->PlaySound("Audio/broken", true);
  manager->StopSound("");
  manager->PlaySound("", true);
  manager->PlaySound(std::shared_ptr<engine::AudioClip>(), true);
  EXPECT_EQ(manager->RegisteredSoundCount(), 0u);
  EXPECT_EQ(manager->ListCount(), 0u);
  Frames(1);
  EXPECT_EQ(Sources(), 0u);
  EXPECT_EQ(log.Lines().size(), 2u) << "one line per path";

  manager->PlayMusic("Audio/nothing");
  EXPECT_FALSE(Playing(Music()));
  manager->PlayMusic("bgm1");
  EXPECT_TRUE(Playing(Music()));
}

TEST_P(ManagerTest, ZRAudioSourcePlaysThroughTheManagerAndStopsOnlyLoops) {
  auto* once = engine::GameObject::Create("Button")->AddComponent<Zarn::ZRAudioSource>();
  once->m_AudioClip.setPath("Audio/tone");
  auto* loop = engine::GameObject::Create("Fan")->AddComponent<Zarn::ZRAudioSource>();
  loop->m_AudioClip.setPath("Audio/chime");
  loop->m_Loop = true;

  once->Play();
  loop->Play();
  EXPECT_EQ(manager->ListCount(), 2u);
  EXPECT_EQ(manager->RegisteredSoundCount(), 1u);
  once->Stop();  // a one-shot cannot be stopped
  EXPECT_TRUE(Playing(*manager->ListHead()->Next));
  loop->Stop();
  EXPECT_EQ(manager->RegisteredSoundCount(), 0u);
  EXPECT_EQ(Sources(), 2u) << "the sources sit on the audio root";
}

INSTANTIATE_TEST_SUITE_P(Devices, ManagerTest, ::testing::Values(DeviceKind::Null, DeviceKind::Sdl), DeviceName);

// The list's links after releasing from its middle and its ends, in simulated time.
using ManagerListTest = AudioOnTest<DeviceKind::Null>;

TEST_F(ManagerListTest, ReleasingKeepsTheListLinked) {
  auto* root = engine::GameObject::Create("ZRDirector");
  ZRAudioManager manager(root);
  ZRAudioManager::SetSP(&manager);
  manager.PlaySound("bgm1", false);         // 1.0 s, oldest: the tail
  manager.PlaySound("Audio/tone", false);   // 0.25 s, the middle
  manager.PlaySound("Audio/chime", false);  // 0.5 s, the head
  auto names = [&] {
    std::vector<std::string> out;
    const ZRBaseAudio* prev = nullptr;
    for (const ZRBaseAudio* a = manager.ListHead(); a; a = a->Next.get()) {
      EXPECT_EQ(a->Prev, prev) << a->Name();
      out.push_back(a->Name());
      prev = a;
    }
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"chime", "tone", "bgm1"}));
  RunUntil([] { return engine::Time::unscaledTime() > 0.3f; });
  manager.Update();
  EXPECT_EQ(names(), (std::vector<std::string>{"chime", "bgm1"}));
  RunUntil([] { return engine::Time::unscaledTime() > 0.6f; });
  manager.Update();
  EXPECT_EQ(names(), (std::vector<std::string>{"bgm1"}));
  manager.PlaySound("bgm2", false);  // 1.0 s from 0.6 s: outlives the tail
  RunUntil([] { return engine::Time::unscaledTime() > 1.1f; });
  manager.Update();
  EXPECT_EQ(names(), (std::vector<std::string>{"bgm2"}));
  ZRAudioManager::SetSP(nullptr);
}

}  // namespace
}  // namespace audio_test
